// Miscellaneous magic and relics: the use command for every usable kind and
// the five usable relics, the cloak relic's menu, the horn's panic and the
// names of identified miscellaneous items.
#include <chance.h>
#include <commands.h>
#include <containers.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <misc_magic.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <powers.h>
#include <rooms.h>
#include <saving_throws.h>
#include <scrolls.h>
#include <signals.h>
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <turn_state.h>
#include <waking.h>
#include <windows.h>
#include <world_state.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Miscellaneous magic kinds.
constexpr int32_t kAlchemyJug = 0;
constexpr int32_t kBeakerOfPotions = 1;
constexpr int32_t kBookOfSpells = 2;
constexpr int32_t kBracersOfDefense = 4;
constexpr int32_t kChimeOfOpening = 5;
constexpr int32_t kChimeOfHunger = 6;
constexpr int32_t kCloakOfProtection = 8;
constexpr int32_t kDrumsOfPanic = 9;
constexpr int32_t kDustOfDisappearance = 10;
constexpr int32_t kDustOfChoking = 11;
constexpr int32_t kGauntletsOfDexterity = 12;
constexpr int32_t kGauntletsOfOgrePower = 13;
constexpr int32_t kJewelOfAttacks = 14;
constexpr int32_t kDravelsOintment = 15;
constexpr int32_t kNecklaceOfStrangulation = 19;
constexpr int32_t kBootsOfDancing = 20;
constexpr int32_t kBookOfSkills = 21;
// Relic kinds the use command works.
constexpr int32_t kCloakRelic = 1;
constexpr int32_t kAmuletRelic = 6;
constexpr int32_t kMandolinRelic = 7;
constexpr int32_t kHornRelic = 8;

// A full jug keeps its potion kind in `value`. Kinds start at 0, so -1 can't be mistaken for one.
constexpr int32_t kEmptyJug = -1;
constexpr int32_t kJugRefillTurns = 400;
constexpr int32_t kJugRefillSpread = 100;
constexpr int32_t kDustTurns = 20;
constexpr int32_t kHungerClock = 155;
constexpr int32_t kSkillBookTurns = 5;
// Squares each way from the hero, so the horn covers a block of 5 by 5 centred on him.
constexpr int32_t kScareReach = 2;
constexpr int32_t kHoldMonsterScroll = 3;
constexpr int16_t kChokingCause = -14;

// The kinds a change of class swaps.
constexpr int32_t kLeatherArmour = 0;
constexpr int32_t kStuddedLeather = 2;
constexpr int32_t kLongSword = 1;
constexpr int32_t kTwoHandedSword = 6;
constexpr int32_t kBastardSword = 16;

constexpr const char *kSneeze = "aaAAACHOOOooo. Cough. Cough. Sneeze. Sneeze.";
// Indexed by the class number held in a book of skills, so the order must follow the class
// constants from kFighter to kThief.
constexpr const char *kClassWords[] = {"fighter", "magic user", "cleric", "thief"};

const char *improving() {
  return opt_terse ? "You feel yourself improving." : "You begin to feel yourself improving again.";
}

// Starts no timer: the cloak relic leaves the state open-ended, while the dust registers its own
// fuse just before calling this.
void become_invisible() {
  set_flag(hero, CF_INVISIBLE);
  hero_glyph = '_';
  reveal_room_at(hero.pos);
}

// Registers the fuse, or lengthens it when it already runs.
void lengthen_fuse(TimerRoutine routine, int32_t turns) {
  // Turns are added to a running fuse instead of starting a second one: with 12 turns left, a
  // further 25 make 37.
  TimerSlot *slot = locate_fuse_slot(routine);
  if (slot != nullptr)
    slot->turns += turns;
  else
    register_fuse(routine, nullptr, turns, kPhaseAfter);
}

void use_jug(ListNode *node, ItemRec *jug) {
  // A use while the jug is refilling ends here, so it neither drinks nor starts a second refill
  // fuse.
  if (jug->value == kEmptyJug) {
    show_message("The jug is empty");
    return;
  }
  apply_potion_effect(jug->value, 0, false);
  jug->value = kEmptyJug;
  // The fuse is given the jug's own record, which must therefore stay allocated for as long as the
  // fuse can run.
  register_fuse(refill_magic_jug, jug, kJugRefillTurns + random_below(kJugRefillSpread),
                kPhaseAfter);
  // The first drink identifies the jug. By now it is marked empty, so its description reads
  // "[empty]" rather than naming the potion just drunk.
  if ((jug->item_flags & IF_BONUS_KNOWN) == 0) identify_pack_item(node);
}

// Opens the secret doors of the hero's room, or those next to him outside one.
void ring_chime_of_opening() {
  // In a room every exit is looked at, however far from the hero. Without a room there is no exit
  // list to walk, so a search of his surroundings takes its place.
  RoomRec *room = find_room_at(&hero.pos);
  if (room == nullptr) {
    search_surroundings(false, true);
    return;
  }
  for (ListNode *exit = room->exits; exit != nullptr; exit = exit->next) {
    const GridPos *door = static_cast<const GridPos *>(exit->data);
    // '&' stands for a door still hidden. Exits showing any other character are left as they are.
    if (char_at(door->y, door->x) != '&') continue;
    mvaddch(door->y, door->x, '+');
    // The map changes in any case, but the player's view changes only for a door in sight; a door
    // out of sight opens without being shown.
    if (is_spot_visible(door->y, door->x)) mvwaddch(view_window, door->y, door->x, '+');
  }
}

// A test that also spends: a true result has already taken one charge, so call it once per use.
// With a value of 1 it leaves 0 and returns true; the next call shows the `empty` text and returns
// false.
bool charge_left(ItemRec *item, const char *empty) {
  if (item->value <= 0) {
    show_message("%s", empty);
    return false;
  }
  item->value -= 1;
  return true;
}

void use_dust_of_choking() {
  // A failed throw is fatal. The text carries its own "--More--" because show_message returns
  // without waiting, and the space awaited below keeps it readable before the death screen.
  if (!roll_saving_throw(0, &hero, 0)) {
    show_message("You choke to death!!! --More--");
    hero.stats.hp = -1;
    await_key_press(message_window, ' ');
    show_death_screen(kChokingCause);
  }
  show_message("You begin to cough and choke uncontrollably");
  // Each pinch adds 21 to 30 turns, and this one fuse is set for the blindness and confusion
  // together. A second pinch lengthens it.
  lengthen_fuse(end_gas_effects, roll_dice(1, 10) + kDustTurns);
  set_flag(hero, CF_BLIND);
  set_flag(hero, CF_CONFUSED);
  reveal_room_at(hero.pos);
}

void apply_ointment() {
  // The turn passes before any cure, so the healing below works on the hit points left after it.
  pass_idle_turn();
  if (has_flag(hero, CF_DISEASED)) {
    // The end routine is run by hand, so its fuse has to go first or it would fire a second time
    // later.
    cancel_fuse(end_disease);
    end_disease(nullptr);
    show_message("%s", improving());
  }
  if (has_flag(hero, CF_INFESTED)) {
    clear_flag(hero, CF_INFESTED);
    // The running loss is cleared with the flag, so a later infestation starts counting from zero.
    parasite_loss = 0;
    show_message("%s", improving());
  }
  if (has_flag(hero, CF_ROTTING)) {
    show_message("You feel your skin returning to normal.");
    clear_flag(hero, CF_ROTTING);
  }
  // One six-sided die per level: at level 5 this heals 5 to 30 points, and the next line stops it
  // at the maximum.
  hero.stats.hp += roll_dice(hero.stats.level, 6);
  if (hero.stats.hp > hero.max_stats.hp) hero.stats.hp = hero.max_stats.hp;
  end_blindness(nullptr);
  show_message("You begin to feel much better.");
}

// The hero takes up the class the book teaches, with the kit it allows.
void change_class(int16_t new_class) {
  // The caller passes only a valid class that differs from the present one. The old class is saved
  // because the weapon and daemon steps below depend on it.
  const int16_t old_class = hero.class_index;
  // A thief may keep leather or studded leather. Any other worn armour turns into studded leather
  // in place, staying the same record.
  if (new_class == kThief && worn_armour != nullptr && worn_armour->kind_index != kLeatherArmour &&
      worn_armour->kind_index != kStuddedLeather)
    worn_armour->kind_index = kStuddedLeather;
  // Only a hero leaving the fighters is checked for the two large swords; either becomes a long
  // sword in his hand.
  if (old_class == kFighter && wielded_weapon != nullptr &&
      (wielded_weapon->kind_index == kTwoHandedSword ||
       wielded_weapon->kind_index == kBastardSword))
    wielded_weapon->kind_index = kLongSword;
  // The thief's searching runs as a daemon, so it has to stop and start with the class. Since old
  // and new class differ, at most one of these two lines acts.
  if (old_class == kThief) stop_daemon(search_as_thief);
  if (new_class == kThief) register_daemon(search_as_thief, nullptr, kPhaseAfter);
  hero.class_index = new_class;
  class_choice = new_class;
  // A tenth of the experience is lost, rounded down in the hero's favour: 1005 becomes 905, and
  // anything below 10 is kept whole.
  const uint32_t exp = hero.stats.exp - hero.stats.exp / 10;
  hero.stats.exp = hero.max_stats.exp = exp;
  // Level and hit points are set to zero so that update_experience_level can build them again from
  // the reduced experience. The old hit points are kept here to cap the result.
  const int32_t hp_before = hero.stats.hp;
  hero.stats.hp = hero.max_stats.hp = 0;
  hero.stats.level = hero.max_stats.level = 0;
  update_experience_level(true);
  // The change never heals: a hero with 20 points who is given 34 goes back to 20, while one given
  // 12 stays at 12.
  if (hero.stats.hp > hp_before) hero.stats.hp = hp_before;
}

// Reads the book of skills, already out of the pack.
void read_book_of_skills(const ItemRec *book) {
  // Reading takes five turns. The book is already unlinked, so nothing that goes through the pack
  // in that time can reach it.
  for (int32_t i = 0; i < kSkillBookTurns; ++i) pass_idle_turn();
  const int16_t taught = static_cast<int16_t>(book->value);
  if (taught == hero.class_index) {
    show_message("You feel more skillful");
    gain_hero_level(true);
    return;
  }
  show_message("You feel like a whole new person!");
  if (taught >= kFighter && taught <= kThief) change_class(taught);
}

void use_relic(int32_t kind) {
  switch (kind) {
    case kCloakRelic:
      use_magic_cloak();
      break;
    case kAnkhRelic:
    case kAmuletRelic:
      show_message("Nothing happens.");
      break;
    case kMandolinRelic:
      // The mandolin has no effect code of its own: it borrows that of the hold monster scroll.
      apply_scroll_effect(kHoldMonsterScroll, 0, false);
      break;
    case kHornRelic:
      show_message("The horn blasts a shrill tone.");
      scare_nearby_monsters();
      break;
    default:
      break;
  }
}

// The offer to name a kind the hero used without knowing it.
void offer_to_name(const ItemRec *item) {
  const int32_t kind = item->kind_index;
  // Once the kind is known its real name serves, so the player's own word for it is freed. Freeing
  // a null guess does nothing.
  if (misc_known[kind]) {
    free(misc_guess[kind]);
    misc_guess[kind] = nullptr;
    return;
  }
  if (!opt_askme || (item->item_flags & IF_BONUS_KNOWN) != 0 || misc_guess[kind] != nullptr) return;
  // With the column at zero show_message puts up the question at once instead of stopping at "--
  // More --".
  msg_col = 0;
  show_message(opt_terse ? "Call it: " : "What do you want to call it? ");
  char name[kNameSize] = "";
  // Escape or an empty line stores nothing, so the question comes again at the next use.
  if (edit_text_line(name, message_window) != kEditDone || name[0] == '\0') return;
  const size_t size = strlen(name) + 1;
  misc_guess[kind] = static_cast<char *>(malloc(size));
  if (misc_guess[kind] != nullptr) memcpy(misc_guess[kind], name, size);
}

// Uses a miscellaneous magic item; false when the book of skills left the
// pack (its node is then the caller's to free).
bool use_misc_item(ListNode *node, ItemRec *item) {
  switch (item->kind_index) {
    case kAlchemyJug:
      use_jug(node, item);
      break;
    case kBeakerOfPotions:
    case kBookOfSpells:
      use_container(node);
      break;
    case kChimeOfOpening:
      if (!charge_left(item, "The chime is cracked!")) break;
      show_message("chime... chime... hime... ime... me... e...");
      ring_chime_of_opening();
      break;
    case kChimeOfHunger:
      if (!charge_left(item, "The chime is cracked!")) break;
      // The clock is set, not reduced, so a hero with less food left than this gains some turns.
      food_left = kHungerClock;
      show_message(opt_terse ? "Getting hungry" : "You are starting to get hungry");
      hunger_state = 1;
      rouse_all_monsters();
      break;
    case kDrumsOfPanic:
      charge_left(item, "The drum is broken!");
      break;
    case kDustOfDisappearance:
      // The kind becomes known even when no dust is left, because this comes before the charge
      // check. offer_to_name then drops any guess instead of asking.
      misc_known[kDustOfDisappearance] = true;
      if (!charge_left(item, "No more dust!")) break;
      show_message("%s", kSneeze);
      // A running fuse means the dust is already at work, so it only gains 21 to 30 turns.
      // Otherwise the fuse is started and the hero's flag and glyph change too.
      if (locate_fuse_slot(end_invisibility) != nullptr) {
        lengthen_fuse(end_invisibility, roll_dice(1, 10) + kDustTurns);
      } else {
        register_fuse(end_invisibility, nullptr, roll_dice(1, 10) + kDustTurns, kPhaseAfter);
        become_invisible();
      }
      break;
    case kDustOfChoking:
      misc_known[kDustOfChoking] = true;
      if (!charge_left(item, "No more dust!")) break;
      show_message("%s", kSneeze);
      use_dust_of_choking();
      break;
    case kDravelsOintment:
      if (!charge_left(item, "The jar is empty!")) break;
      apply_ointment();
      break;
    case kBookOfSkills:
      // Unlinking does not free the node: the record is still read here and by offer_to_name, and
      // the false result tells activate_misc_magic to free it afterwards.
      unlink_node(hero.pack, node);
      pack_count--;
      read_book_of_skills(item);
      return false;
    default:
      show_message("What a strange magic item you have!");
      break;
  }
  return true;
}

}  // namespace

void activate_misc_magic() {
  // Backing out of the choice costs no turn.
  ListNode *node = choose_pack_item(hero.pack, "use", kCategoryUse);
  if (node == nullptr) {
    took_time = false;
    return;
  }
  ItemRec *item = static_cast<ItemRec *>(node->data);
  if (item->class_char == kRelicClass) {
    use_relic(item->kind_index);
    draw_status_line(false);
  } else if (item->class_char == kMiscClass && item->kind_index >= 0 &&
             item->kind_index < kMiscMagicKinds) {
    // The order matters: offer_to_name still reads the item, so a used-up book is freed only after
    // it. The range check above guards the tables indexed by kind.
    const bool kept = use_misc_item(node, item);
    draw_status_line(false);
    offer_to_name(item);
    if (!kept) free_item_node(node);
  } else {
    show_message("What a strange magic item you have!");
  }
  // Use can change what the pack holds, as when a book is used up, so the load is worked out again
  // at the end.
  update_encumbrance(true);
}

void use_magic_cloak() {
  show_message("What do you want to do? (* for a list): ");
  bool listed = false;
  int key = 0;
  for (;;) {
    key = tolower(read_command_key(message_window));
    // Only escape and the digits 1 to 4 leave the loop, which is why the last switch can treat its
    // default as choice 4.
    if (key == kEscape || (key >= '1' && key <= '4')) break;
    if (key == '*') {
      if (listed) continue;
      listed = true;
      wclear(overlay_window);
      wmove(overlay_window, 2, 0);
      waddstr(overlay_window, "[1] Fly\n[2] Stop flying\n");
      waddstr(overlay_window, "[3] Turn invisible\n[4] Turn Visible\n");
      mvwaddstr(overlay_window, 0, 0, "What do you want to do? ");
      wrefresh(overlay_window);
      continue;
    }
    // Once the list is up it covers the message line, so the reminder has to be written on the
    // list's own top line.
    if (listed) {
      mvwaddstr(overlay_window, 0, 0, "Please enter a selection between 1 and 4:  ");
      wclrtoeol(overlay_window);
      wrefresh(overlay_window);
    } else {
      msg_col = 0;
      show_message("Please enter a selection between 1 and 4:  ");
    }
  }
  if (listed) {
    // The overlay has drawn over the screen without curses counting the view as changed. Touching
    // it makes the refresh repaint every line.
    touchwin(view_window);
    wrefresh(view_window);
  }
  msg_col = 0;
  show_message("");
  if (key == kEscape) {
    took_time = false;
    return;
  }
  // The messages are joined from two pieces: "You are a" and "lready flying." give the long form,
  // "A" and "lready flying." the terse one.
  const char *already = opt_terse ? "A" : "You are a";
  const char *not_yet = opt_terse ? "N" : "You are n";
  const bool flies = has_flag(hero, CF_FLYING);
  const bool invisible = has_flag(hero, CF_INVISIBLE);
  // A fuse under either routine means the invisibility has a time limit and so does not come from
  // the cloak, which starts none.
  const bool timed_invisible = locate_fuse_slot(end_invisibility_tingle) != nullptr ||
                               locate_fuse_slot(end_invisibility) != nullptr;
  switch (key) {
    case '1':
      if (!flies) {
        show_message("You feel lighter than air!");
        set_flag(hero, CF_FLYING);
      } else {
        // With the fuse gone, flight that was due to run out lasts until it is ended some other
        // way, such as by choice 2.
        cancel_fuse(end_levitation);
        show_message("%slready flying.", already);
      }
      break;
    case '2':
      // The cloak ends only flight without a fuse. Timed flight is left to run out, and the
      // message says it is not the cloak's.
      if (!flies)
        show_message("%sot flying.", not_yet);
      else if (locate_fuse_slot(end_levitation) == nullptr)
        end_levitation(nullptr);
      else
        show_message("%sot flying by the cloak.", not_yet);
      break;
    case '3':
      if (!invisible) {
        show_message("You have a tingling feeling all over your body");
        become_invisible();
      } else {
        // Either fuse may be the one running, so both are cancelled, and the invisibility no
        // longer runs out.
        cancel_fuse(end_invisibility_tingle);
        cancel_fuse(end_invisibility);
        show_message("%slready invisible.", already);
      }
      break;
    default:
      if (!invisible)
        show_message("%sot invisible.", not_yet);
      else if (!timed_invisible)
        end_invisibility_tingle(nullptr);
      else
        show_message("%sot invisible by the cloak.", not_yet);
      break;
  }
}

void scare_nearby_monsters() {
  for (int32_t x = hero.pos.x - kScareReach; x <= hero.pos.x + kScareReach; ++x) {
    for (int32_t y = hero.pos.y - kScareReach; y <= hero.pos.y + kScareReach; ++y) {
      // Near the border part of the block lies off the map, and those squares are skipped before
      // the monster window is read.
      if (!on_map(y, x) || !is_monster_letter(monster_char(y, x))) continue;
      ListNode *node = find_monster_node_at(y, x);
      if (node == nullptr) continue;
      CreatureRec *monster = static_cast<CreatureRec *>(node->data);
      // Undead never take flight, and others do so only when their saving throw fails. The call
      // after this is made for every monster found, fleeing or not.
      if (!has_flag(*monster, CF_UNDEAD) && !roll_saving_throw(4, monster, 0))
        turn_to_flight(monster);
      send_at_hero(monster);
    }
  }
}

// Builds the text in a static buffer that the next call overwrites, so a caller needing two
// descriptions must copy the first. An unidentified item gives only its kind's name; an identified
// one adds bonus, curse, contents or charges.
const char *describe_misc_item(const ItemRec *item) {
  static char text[160];
  const int32_t kind = item->kind_index;
  if (kind < 0 || kind >= kMiscMagicKinds) {
    snprintf(text, sizeof text, "strange magic item");
    return text;
  }
  const char *name = misc_magic_kind_table[kind].name;
  if ((item->item_flags & IF_BONUS_KNOWN) == 0) {
    snprintf(text, sizeof text, "%s", name);
    return text;
  }
  int used = 0;
  // snprintf returns the length it wanted, so `used` can pass the buffer's end. At 150, a piece of
  // 20 is cut to 9 characters and `used` becomes 170, after which further pieces are skipped.
  auto add = [&](const char *format, auto... values) {
    if (used < static_cast<int>(sizeof text))
      used += snprintf(text + used, sizeof text - static_cast<size_t>(used), format, values...);
  };
  text[0] = '\0';
  if (kind == kBracersOfDefense || kind == kCloakOfProtection)
    add("%s ", format_bonus_text(item->value, 0));
  const bool curse_shown = kind == kGauntletsOfDexterity || kind == kGauntletsOfOgrePower ||
                           kind == kJewelOfAttacks || kind == kRobeOfPowerlessness ||
                           kind == kNecklaceOfStrangulation || kind == kBootsOfDancing;
  // The curse is named only for the kinds listed above; a cursed item of another kind is described
  // without the word.
  if (curse_shown && (item->item_flags & IF_CURSED) != 0) add("%s", "cursed ");
  add("%s", name);
  const int32_t n = item->value;
  const char *plural = n == 1 ? "" : "s";
  switch (kind) {
    case kAlchemyJug:
      if (n == kEmptyJug) {
        add("%s", " [empty]");
      } else if (n >= 0 && n < kPotionKinds && potion_known[n]) {
        add(" [containing a potion of %s (%s)]", potion_kind_table[n].name, potion_colours[n]);
      } else if (n >= 0 && n < kPotionKinds) {
        const char *colour = potion_colours[n] != nullptr ? potion_colours[n] : "";
        // Picks the article by the first letter, so "amber" gives "an amber liquid". strchr also
        // matches the terminating zero, hence the separate test for an empty colour.
        add(" [containing a%s %s liquid]",
            strchr("aeiou", colour[0]) != nullptr && colour[0] != '\0' ? "n" : "", colour);
      }
      break;
    case kBeakerOfPotions:
    case kBookOfSpells:
      add(" [containing %d]", n);
      break;
    case kChimeOfOpening:
    case kChimeOfHunger:
      add(" [%d ring%s]", n, plural);
      break;
    case kDrumsOfPanic:
      add(" [%d beat%s]", n, plural);
      break;
    case kDustOfDisappearance:
    case kDustOfChoking:
      add(" [%d pinch%s]", n, n == 1 ? "" : "es");
      break;
    case kDravelsOintment:
      add(" [%d application%s]", n, plural);
      break;
    case kBookOfSkills:
      // The range check keeps the value inside the four class words; any other value leaves the
      // bare name.
      if (n >= kFighter && n <= kThief) add(" [%s]", kClassWords[n]);
      break;
    default:
      break;
  }
  return text;
}
