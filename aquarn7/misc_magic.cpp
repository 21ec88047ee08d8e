// Miscellaneous magic and relics: the use command, the Cloak of Yavel's menu,
// the Quill's scrolls, panic, a monster's relic, the change of the hero's
// class, and the name text of known miscellaneous items.
#include <chance.h>
#include <combat.h>
#include <commands.h>
#include <containers.h>
#include <curses.h>
#include <daemons.h>
#include <death.h>
#include <encumbrance.h>
#include <equipment.h>
#include <hero_setup.h>
#include <hero_stats.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <item_names.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <misc_magic.h>
#include <monster_turns.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <powers.h>
#include <rooms.h>
#include <saving_throws.h>
#include <scrolls.h>
#include <signals.h>
#include "game_state.h"
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include "windows.h"
#include <sticks.h>
#include <throwing.h>
#include <timers.h>
#include "turn_state.h"
#include <wizard.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

namespace {

// Carries out the use of miscellaneous magic, relics and poison by the hero, and of relics by
// monsters. activate_misc_magic is entered twice for one use: first to begin a timed action, then,
// with hero.action at kActionUseMagic, to apply the item found in hero.item_in_use. An item's
// value means different things by kind, such as charges left, the potion in a jug, the class a
// book teaches or the Quill's power. Effects that wear off are left to fuses, which are extended
// when already burning.
constexpr int32_t kEmptyJug = -1;

// This chooses between "a" and "an" before a potion colour. Only small letters count as vowels,
// and an empty text gives false.
bool starts_with_vowel(const char *text) {
  switch (text[0]) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
      return true;
    default:
      return false;
  }
}

// Kinds whose name says so when they are cursed.
bool names_its_curse(int32_t kind) {
  // The kind alone adds nothing: describe_misc_item also wants IF_CURSED on the item.
  switch (kind) {
    case 12:
    case 13:
    case 14:
    case 16:
    case 19:
    case 20:
      return true;
    default:
      return false;
  }
}

// " [3 rings]", " [1 ring]": the count with its word, plural unless exactly one.
int append_count(char *text, size_t size, int used, int32_t count, const char *word,
                 const char *plural) {
  // `used` must not exceed `size`, or the subtraction wraps to a huge room. A count of 0 takes the
  // plural too, as in " [0 rings]".
  return snprintf(text + used, size - used, " [%d %s%s]", count, word, count == 1 ? "" : plural);
}

}  // namespace

namespace {

constexpr int16_t kActionUseMagic = 21;

// Miscellaneous magic kinds the use command knows.
constexpr int32_t kAlchemyJug = 0;
constexpr int32_t kBeakerOfPotions = 1;
constexpr int32_t kBookOfSpells = 2;
constexpr int32_t kChimeOfOpening = 5;
constexpr int32_t kChimeOfHunger = 6;
constexpr int32_t kDrumsOfPanic = 9;
constexpr int32_t kDustOfDisappearance = 10;
constexpr int32_t kDustOfChoking = 11;
constexpr int32_t kDravelsOintment = 15;
constexpr int32_t kBookOfSkills = 21;
constexpr int32_t kCloakOfProtection = 8;

// Relic kinds.
constexpr int32_t kRelicStaff = 3;
constexpr int32_t kRelicRod = 5;
constexpr int32_t kRelicZalvek = 6;
constexpr int32_t kRelicMandolin = 7;
constexpr int32_t kRelicHorn = 8;
constexpr int32_t kRelicEye = 11;
constexpr int32_t kRelicQuill = 13;
constexpr int32_t kRelicSurtur = 15;

constexpr int32_t kRingHeroism = 20;
constexpr int32_t kMissileKind = 6;
constexpr int32_t kParalyzeStick = 15;
constexpr int32_t kHoldMonsterScroll = 3;
constexpr int16_t kChokingCause = -14;
constexpr int32_t kHungerHungry = 2;
constexpr int32_t kHungryFood = 105;
constexpr int32_t kScrollWeight = 30;
constexpr int32_t kScareReach = 2;   // squares around the hero that panic reaches
constexpr int32_t kRelicReach = 25;  // squared distance the mandolin and horn reach
constexpr int32_t kWeaponBastardSword = 16;
constexpr int32_t kLeatherArmour = 0;
constexpr int32_t kStuddedLeather = 2;
constexpr uint32_t kMonkArmourLoses = 0x1A;  // bonus known, metal and protected

// The missile a monster's relic fires; its dice are rewritten at every use.
ItemRec relic_missile = {'*', {}, 0, "", "", nullptr, 0, kMissileKind, 100, 1, 0, 0, 0, 0, ""};

// Scroll-writing table: the scroll kind of each letter and its cost in the
// Quill's power. kind, cost, category, flags
constexpr SpellRow quill_table[] = {
    {8, 4, kPowerScroll, 0},   {6, 5, kPowerScroll, 0},   {2, 6, kPowerScroll, 0},
    {11, 7, kPowerScroll, 0},  {1, 10, kPowerScroll, 0},  {4, 20, kPowerScroll, 0},
    {9, 30, kPowerScroll, 0},  {0, 40, kPowerScroll, 0},  {14, 50, kPowerScroll, 0},
    {3, 70, kPowerScroll, 0},  {16, 90, kPowerScroll, 0}, {7, 110, kPowerScroll, 0},
    {5, 130, kPowerScroll, 0},
};
constexpr int32_t kQuillRows = static_cast<int32_t>(std::size(quill_table));

// The text is built from describe_monster_state's static buffer, so use it before describing
// another creature.
const char *monster_name(const CreatureRec *monster, bool capitalise) {
  return format_creature_name(describe_monster_state(monster), capitalise);
}

int32_t squared_distance(GridPos a, GridPos b) {
  const int32_t dx = a.x - b.x;
  const int32_t dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// "%slready ..." and friends: the terse or the full opening.
const char *opening(const char *terse, const char *full) { return opt_terse ? terse : full; }

void sneeze() { show_message("aaAAACHOOOooo. Cough. Cough. Sneeze. Sneeze."); }

// A null message keeps the change silent, as for dust, where the sneeze has already spoken. The
// glyph changes before the redraw so that the redraw can show it.
void become_invisible(const char *message) {
  set_flag(hero, CF_INVISIBLE);
  if (message != nullptr) show_message("%s", message);
  hero_glyph = '_';
  reveal_room_at(hero.pos);
}

// An assassin's poison goes on the wielded weapon.
void apply_poison(ListNode *node) {
  // The node leaves the pack first, with pack_count kept in step with the list. From here this
  // function owns it and frees it at the end whatever became of the poison, so the potion is spent
  // even with no weapon in hand.
  unlink_node(hero.pack, node);
  pack_count--;
  const ItemRec *potion = static_cast<const ItemRec *>(node->data);
  if (wielded_weapon == nullptr) {
    show_message("The poison pours on the floor and disappears!");
  } else if (wielded_weapon->class_char == RELIC) {
    show_message("The poison burns off %s", describe_item(wielded_weapon, true));
  } else {
    wielded_weapon->item_flags |= IF_POISONED;
    const int32_t kind = potion->kind_index;
    // The colour is looked up only for a kind inside the table and falls back to an empty text, so
    // the %s below never gets a null.
    const char *colour =
        kind >= 0 && kind < kPotionKinds && potion_colours[kind] ? potion_colours[kind] : "";
    show_message("Your weapon has %s gooey stuff on it", colour);
  }
  free_item_node(node);
}

// Relics not listed here do nothing and say nothing when used.
void use_relic(ItemRec *relic) {
  switch (relic->kind_index) {
    case kRelicCloak:
      use_magic_cloak();
      break;
    case kRelicQuill:
      write_scroll(relic);
      break;
    case kRelicMandolin:
      apply_scroll_effect(kHoldMonsterScroll, 0, 0);
      break;
    case kRelicHorn:
      show_message("The horn blasts a shrill tone.");
      // Kind 0 means monsters of any kind, each with a chance to resist; Surtur's relic below
      // passes one kind instead, which gets no such chance.
      scare_nearby_monsters(0);
      break;
    case kRelicAnkh:
    case kRelicZalvek:
    case kRelicStonebones:
      show_message("Nothing happens.");
      break;
    case kRelicEye:
      show_message("The pain subsides...");
      break;
    case kRelicSurtur:
      scare_nearby_monsters(find_monster_by_name("fire giant"));
      break;
    default:
      break;
  }
}

// The chime of opening: the secret doors of the room show, or a search.
void ring_chime_of_opening() {
  show_message("chime... chime... hime... ime... me... e...");
  RoomRec *room = find_room_at(&hero.pos);
  // Outside a room there is no list of exits to go through, so the chime makes one search of the
  // surroundings instead.
  if (room == nullptr) {
    search_surroundings(false, 1);
    return;
  }
  for (ListNode *exit = room->exits; exit != nullptr; exit = exit->next) {
    const GridPos *door = static_cast<const GridPos *>(exit->data);
    if (map_char(door->y, door->x) != '&') continue;
    // The door is written to the level map in any case, but to the player's view only if its
    // square is visible now.
    mvaddch(door->y, door->x, '+');
    if (is_spot_visible(door->y, door->x)) mvwaddch(view_window, door->y, door->x, '+');
  }
}

void ring_chime_of_hunger() {
  // The chime can only lower the food: 900 left becomes 105, while 60 stays 60 with no message.
  if (food_left >= kHungryFood) {
    food_left = kHungryFood;
    show_message("%s", opt_terse ? "Getting hungry" : "You are starting to get hungry");
    hunger_state = kHungerHungry;
  }
  // This happens even when the food was already low, and it includes unique and peaceful monsters.
  rouse_all_monsters(true, true);
}

void scatter_dust(bool choking) {
  sneeze();
  // Five ten-sided dice plus 30 give 35 to 80 turns, for either dust.
  const int32_t turns = roll_dice(5, 10) + 30;
  if (!choking) {
    // A burning fuse means the hero is already invisible for a time, so that time is lengthened; a
    // second fuse would end the effect early.
    if (locate_fuse_slot(end_invisibility) != nullptr) {
      extend_fuse(end_invisibility, turns);
    } else {
      register_fuse(end_invisibility, nullptr, turns, kPhaseAfter);
      become_invisible(nullptr);
    }
    return;
  }
  // With Surtur's relic in use the saving throw isn't rolled at all, and the hero only coughs.
  // Otherwise a failed throw kills.
  if (relic_in_use[kRelicSurtur] == 0 && !roll_saving_throw(0, &hero, 0)) {
    show_message("You choke to death!!! --More--");
    hero.stats.hp = -1;
    await_key_press(' ');
    show_death_screen(kChokingCause);
  }
  show_message("You begin to cough and choke uncontrollably");
  // As with the other dust, a burning fuse is lengthened rather than doubled.
  if (locate_fuse_slot(end_gas_effects) != nullptr)
    extend_fuse(end_gas_effects, turns);
  else
    register_fuse(end_gas_effects, nullptr, turns, kPhaseAfter);
  set_flag(hero, CF_BLIND);
  set_flag(hero, CF_CONFUSED);
  reveal_room_at(hero.pos);
}

void feel_improving() {
  show_message("%s", opt_terse ? "You feel yourself improving."
                               : "You begin to feel yourself improving again.");
}

void apply_ointment(ItemRec *jar) {
  jar->value -= 1;
  if (has_flag(hero, CF_DISEASED)) {
    // The fuse is cancelled and its handler called by hand, so the disease ends now through its
    // usual code and does not end a second time later.
    cancel_fuse(end_disease);
    end_disease(nullptr);
    feel_improving();
  }
  if (has_flag(hero, CF_INFESTED)) {
    clear_flag(hero, CF_INFESTED);
    parasite_loss = 0;
    feel_improving();
  }
  if (has_flag(hero, CF_ROTTING)) {
    show_message("You feel your skin returning to normal.");
    clear_flag(hero, CF_ROTTING);
  }
  // Healing is one six-sided die per level, cut off at the maximum: at level 4 it gives 4 to 24
  // points, and 10 of 20 with a roll of 15 becomes 20.
  hero.stats.hp = std::min(hero.stats.hp + roll_dice(hero.stats.level, 6), hero.max_stats.hp);
  end_blindness(nullptr);
  show_message("You begin to feel much better.");
}

// A charge of a chime, drum or dust; false, with the message, when none is left.
bool use_charge(ItemRec *item, const char *empty) {
  // An item without charges is left as it is, so its value does not fall below zero through this
  // function.
  if (item->value <= 0) {
    show_message("%s", empty);
    return false;
  }
  item->value -= 1;
  return true;
}

// A miscellaneous item; true when the node is still the hero's afterwards.
bool use_misc_item(ListNode *node) {
  ItemRec *item = static_cast<ItemRec *>(node->data);
  switch (item->kind_index) {
    case kAlchemyJug:
      // The jug's value is the kind of potion in it, or kEmptyJug.
      if (item->value == kEmptyJug) {
        show_message("The jug is empty");
        break;
      }
      // The potion must act before the value is overwritten, because the value is what names it.
      apply_potion_effect(item->value, 0, 0, 0);
      item->value = kEmptyJug;
      // The refill comes after 400 to 549 turns. The fuse is given the item record itself, so it
      // is this jug that is filled.
      register_fuse(refill_magic_jug, item, 400 + next_random() % 150, kPhaseAfter);
      if ((item->item_flags & IF_BONUS_KNOWN) == 0) identify_pack_item(node);
      break;
    case kBeakerOfPotions:
    case kBookOfSpells:
      use_container(node);
      break;
    case kChimeOfOpening:
      if (use_charge(item, "The chime is cracked!")) ring_chime_of_opening();
      break;
    case kChimeOfHunger:
      if (use_charge(item, "The chime is cracked!")) ring_chime_of_hunger();
      break;
    case kDrumsOfPanic:
      if (use_charge(item, "The drum is broken!")) scare_nearby_monsters(0);
      break;
    case kDustOfDisappearance:
    case kDustOfChoking:
      // The kind becomes known even when no dust is left, as the message gives it away.
      misc_known[item->kind_index] = true;
      if (use_charge(item, "No more dust!")) scatter_dust(item->kind_index == kDustOfChoking);
      break;
    case kDravelsOintment:
      apply_ointment(item);
      break;
    case kBookOfSkills:
      // The book is taken out of the pack but not freed. Returning false tells activate_misc_magic
      // to free the node once it has finished reading the item.
      unlink_node(hero.pack, node);
      pack_count--;
      // The class number travels inside the pointer argument, and change_hero_class unpacks it
      // with timer_integer.
      change_hero_class(reinterpret_cast<void *>(static_cast<intptr_t>(item->value)));
      return false;
    default:
      show_message("What a strange magic item you have!");
      break;
  }
  return true;
}

// A relic's panic or enthralment reaches the hero only from near by.
bool within_relic_reach(const CreatureRec *monster) {
  // The limit itself is out of reach: a monster 4 columns and 2 lines away has 20 and reaches the
  // hero, one 3 and 4 away has 25 and does not.
  return squared_distance(monster->pos, hero.pos) < kRelicReach;
}

void play_mandolin(CreatureRec *monster) {
  if (!within_relic_reach(monster)) return;
  // The alertness ring is looked at only after the saving throw has failed.
  if (!roll_saving_throw(4, &hero, -4) && !hero_wears_ring(kRingAlertness)) {
    show_message("Some beautiful music enthralls you.");
    // The hero loses eleven of his own moves, added to any delay he already has.
    hero.delay = static_cast<int16_t>(hero.delay + 11 * movement(&hero));
    hero.action = kActionHelpless;
    // Each use makes the next less likely, and more so when the hero resists: a chance of 90 falls
    // to 60 here, but to 30 below.
    monster->relic_chance = static_cast<int16_t>(monster->relic_chance * 2 / 3);
  } else {
    show_message("You wince at a sour note.");
    monster->relic_chance = static_cast<int16_t>(monster->relic_chance / 3);
  }
}

void blow_horn(CreatureRec *monster) {
  if (!within_relic_reach(monster)) return;
  // Unlike the mandolin's test, the ring is asked first, so a hero with heroism makes no saving
  // throw.
  if (!hero_wears_ring(kRingHeroism) && !roll_saving_throw(4, &hero, -4)) {
    set_flag(hero, CF_FLEEING);
    // The hero's fear follows the monster as it moves, because this points at its live position.
    // ask_direction reads it to refuse steps toward that monster.
    hero.destination = &monster->pos;
    show_message("A shrill blast terrifies you.");
    // A chance of 80 falls to 60 when the hero is frightened and to 26 when he resists.
    monster->relic_chance = static_cast<int16_t>(monster->relic_chance * 3 / 4);
  } else {
    show_message("A shrill blast sends chills up your spine.");
    monster->relic_chance = static_cast<int16_t>(monster->relic_chance / 3);
  }
}

bool is_power_class(int32_t which, int32_t a, int32_t b) { return which == a || which == b; }

// These classes have the search_as_thief daemon, which change_hero_class stops and starts by this
// test.
bool searches_as_thief(int32_t which) {
  return which == kThief || which == kAssassin || which == kMonk;
}

// What a change of class does to the armour worn.
void refit_armour(int32_t new_class) {
  // The armour is changed in place, so the same record stays with the hero and no item is made or
  // freed.
  ItemRec *armour = worn_armour;
  if (armour == nullptr) return;
  if (new_class == kThief || new_class == kAssassin) {
    // Leather and studded leather are kept; any other armour turns into studded leather.
    if (armour->kind_index != kLeatherArmour && armour->kind_index != kStuddedLeather)
      armour->kind_index = kStuddedLeather;
  } else if (new_class == kMonk) {
    // An armour's value is an armour class while a cloak's is a bonus, so it is converted: a base
    // of 5 and a value of 3 give 2. This must come before kind_index is overwritten, since the
    // base is looked up by it.
    armour->value = armour_kind_base_ac(armour->kind_index) - armour->value;
    armour->class_char = MISC_MAGIC;
    armour->kind_index = kCloakOfProtection;
    armour->item_flags &= ~kMonkArmourLoses;
    // The record moves from the armour slot to the cloak slot, as it is no longer armour.
    worn_armour = nullptr;
    worn_misc[kCloakSlot] = armour;
  }
}

}  // namespace

void activate_misc_magic() {
  // The first call only starts the use and its delay. The effect waits for the later call, which
  // finds the action already set.
  if (hero.action != kActionUseMagic) {
    begin_item_use("use", kUseFilter, 0, kActionUseMagic);
    return;
  }
  // Action and item are cleared before the effect runs, so the hero is free for whatever the item
  // does to him. The node is saved in a local for the steps below.
  hero.action = kActionNone;
  ListNode *node = hero.item_in_use;
  hero.item_in_use = nullptr;
  // The item may have left the pack during the delay.
  if (node == nullptr || !is_in_pack(node)) return;
  ItemRec *item = static_cast<ItemRec *>(node->data);
  // A potion gets here as poison for the weapon. apply_poison frees the node, so this path returns
  // without touching the item again.
  if (item->class_char == POTION) {
    apply_poison(node);
    draw_status_line(false);
    update_encumbrance(false, &hero);
    return;
  }
  bool kept = true;
  if (item->class_char == RELIC)
    use_relic(item);
  else if (item->class_char == MISC_MAGIC)
    kept = use_misc_item(node);
  draw_status_line(false);
  // The kind is read after the effect but before any free, since a used-up book is still a valid
  // record here.
  const int32_t kind = item->kind_index;
  if (item->class_char == MISC_MAGIC && kind >= 0 && kind < kMiscMagicKinds)
    settle_kind_guess(node, misc_known[kind], misc_guess[kind]);
  // Only now may the node go: settle_kind_guess above still needed it.
  if (!kept) free_item_node(node);
  update_encumbrance(false, &hero);
}

// The menu loops until a key from 1 to 4 or escape arrives, then compares the choice with the
// hero's state. Flight or invisibility that has a fuse came from another source, and the cloak
// will not end it.
void use_magic_cloak() {
  msg_col = 0;
  show_message("What do you want to do? (* for a list): ");
  bool listed = false;
  int key = 0;
  for (;;) {
    // Keys are read from whichever window holds the prompt, the message line at first and the
    // overlay once the list is up.
    key = tolower(read_command_key(listed ? overlay_window : message_window));
    if (key == kEscape || (key >= '1' && key <= '4')) break;
    // The list is drawn once; a second '*' is answered like any wrong key.
    if (key == '*' && !listed) {
      listed = true;
      wclear(overlay_window);
      mvwaddstr(overlay_window, 0, 0, "What do you want to do? ");
      mvwaddstr(overlay_window, 2, 0, "[1] Fly\n[2] Stop flying\n");
      waddstr(overlay_window, "[3] Turn invisible\n[4] Turn Visible\n");
      wmove(overlay_window, 0, 24);
      touchwin(overlay_window);
      wrefresh(overlay_window);
      continue;
    }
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
    // The list covered the map, so the whole view is marked for a full repaint.
    clearok(view_window, TRUE);
    touchwin(view_window);
  }
  show_message("");
  const bool flying = has_flag(hero, CF_FLYING);
  const bool invisible = has_flag(hero, CF_INVISIBLE);
  // Either of the two fuses marks the invisibility as timed.
  const bool timed_invisible = locate_fuse_slot(end_invisibility_tingle) != nullptr ||
                               locate_fuse_slot(end_invisibility) != nullptr;
  switch (key) {
    case '1':
      if (flying) {
        // Without its fuse a timed flight no longer ends by itself, so from now on it counts as
        // the cloak's and choice 2 can stop it.
        cancel_fuse(end_levitation);
        show_message("%slready flying.", opening("A", "You are a"));
      } else {
        show_message("You feel lighter than air!");
        set_flag(hero, CF_FLYING);
      }
      break;
    case '2':
      if (flying && locate_fuse_slot(end_levitation) != nullptr)
        show_message("%sot flying by the cloak.", opening("N", "You are n"));
      else if (flying)
        end_levitation(nullptr);
      else
        show_message("%sot flying.", opening("N", "You are n"));
      break;
    case '3':
      if (invisible) {
        // Timed invisibility is made lasting in the same way, by dropping both fuses that would
        // end it.
        cancel_fuse(end_invisibility_tingle);
        cancel_fuse(end_invisibility);
        show_message("%slready invisible.", opening("A", "You are a"));
      } else {
        become_invisible("You have a tingling feeling all over your body");
      }
      break;
    case '4':
      if (!invisible)
        show_message("%sot invisible.", opening("N", "You are n"));
      else if (timed_invisible)
        show_message("%sot invisible by the cloak.", opening("N", "You are n"));
      else
        end_invisibility_tingle(nullptr);
      break;
    default:
      // Leaving the menu by escape costs no turn.
      took_time = false;
      break;
  }
}

void write_scroll(ItemRec *quill) {
  const int32_t power = quill->value;
  const int32_t chosen =
      choose_power_row(quill_table, power, kQuillRows, 0, "writ", "scroll", "\tCost\t\tScroll");
  // A negative row means nothing was chosen, and the turn is not used up.
  if (chosen < 0) {
    took_time = false;
    return;
  }
  hero.item_in_use = nullptr;
  hero.action = kActionNone;
  const SpellRow &row = quill_table[chosen];
  // Too little power still takes the turn but none of the power: with 15 left, a scroll that costs
  // 20 fails and 15 remain.
  if (power < row.cost) {
    show_message("Your attempt fails.");
    return;
  }
  quill->value -= row.cost;
  ListNode *node = make_item_of_kind(SCROLL, row.kind, 0, 0);
  ItemRec *scroll = static_cast<ItemRec *>(node->data);
  scroll->weight = kScrollWeight;
  // True means the pack took the scroll. Otherwise it gets the hero's position, so that the drop
  // starts from his square.
  if (add_item_to_pack(node, false, nullptr)) return;
  scroll->pos = hero.pos;
  drop_object_near(node, true);
}

// Goes through the block of up to five by five squares around the hero. A monster that resists
// does not run, but it is still woken and set on him.
void scare_nearby_monsters(int32_t kind) {
  const int32_t left = std::max(hero.pos.x - kScareReach, 0);
  const int32_t right = std::min(hero.pos.x + kScareReach, screen_cols - 1);
  const int32_t top = std::max(hero.pos.y - kScareReach, 1);
  const int32_t bottom = std::min(hero.pos.y + kScareReach, screen_lines - 3);
  for (int32_t y = top; y <= bottom; y++) {
    for (int32_t x = left; x <= right; x++) {
      if (!is_monster_letter(monster_char(y, x))) continue;
      CreatureRec *m = find_monster_at(y, x);
      // The screen letter alone is not enough; without a record behind it the square is passed
      // over.
      if (m == nullptr) continue;
      if (kind != 0 && m->kind_index != kind) continue;
      // Resistance counts only when any kind is meant. The undead need no saving throw, and a
      // monster already terrified is not frightened again.
      const bool resists = kind == 0 && (has_flag(*m, CF_UNDEAD) || roll_saving_throw(4, m, 0) ||
                                         has_flag(*m, CF_TERRIFIED));
      if (!resists) {
        show_message("%s %s.", monster_name(m, true),
                     opt_terse ? "panics" : "turns to run in panic");
        clear_flag(*m, CF_LURKING);
        frighten_monster(m);
        // Only the first item of the pack can fall, half of the time, and not if it is a relic.
        ListNode *first = m->pack;
        if (first != nullptr && static_cast<const ItemRec *>(first->data)->class_char != RELIC &&
            next_random() % 100 < 50) {
          // The item must leave the monster's pack before it joins the level, or one node would be
          // in two lists. It falls at the monster's square.
          unlink_node(m->pack, first);
          static_cast<ItemRec *>(first->data)->pos = m->pos;
          drop_object_near(first, false);
        }
      }
      // This applies to frightened and resisting monsters alike, but a petrified one is neither
      // woken nor given a target.
      if (!has_flag(*m, CF_PETRIFIED)) {
        if (m->destination != nullptr && m->destination != &hero.pos) m->was_shot = false;
        m->destination = &hero.pos;
        clear_flag(*m, CF_DISGUISED);
        set_flag(*m, CF_AWAKE);
      }
    }
  }
}

void invoke_monster_relic(CreatureRec *monster) {
  // The relic is taken through the pack node the monster set for this use, which may be null.
  ItemRec *relic = monster->item_in_use != nullptr
                       ? static_cast<ItemRec *>(monster->item_in_use->data)
                       : nullptr;
  if (relic == nullptr) {
    if (wizard) show_message("Relic not set!");
  } else if (relic->class_char != RELIC) {
    if (wizard) show_message("Declared relic is %d", relic->class_char);
  } else {
    switch (relic->kind_index) {
      case kRelicCloak:
        if (wizard) show_message("stunning with Yavel's cloak");
        apply_stick_effect(monster, relic, monster->next_step, kParalyzeStick, 0);
        relic->value = 0;
        break;
      case kRelicStaff:
        if (wizard) show_message("Firing Tosk's staff");
        // The missile does one four-sided die per level, so level 7 writes "7d4". The clamp bounds
        // the text at "999d4".
        snprintf(relic_missile.thrown_dice, sizeof relic_missile.thrown_dice, "%dd4",
                 std::clamp(monster->stats.level, 0, 999));
        // The flight has to come first, because the strike is aimed at the position the missile
        // holds after it.
        fly_thrown_object(&relic_missile, monster->next_step.y, monster->next_step.x, monster);
        strike_with_missile(relic_missile.pos.y, relic_missile.pos.x, &relic_missile, monster);
        // The chance to fire again falls by a fifth, from 50 to 40.
        monster->relic_chance = static_cast<int16_t>(monster->relic_chance * 4 / 5);
        break;
      case kRelicRod: {
        constexpr const char *bolts[] = {"lightning bolt", "flame", "ice"};
        // One of three names is drawn, and the bolt's damage is one six-sided die per level of the
        // monster.
        const char *name = bolts[next_random() % 3];
        launch_bolt(monster, monster->pos, monster->next_step, false, monster->kind_index, name,
                    roll_dice(monster->stats.level, 6));
        monster->relic_chance = static_cast<int16_t>(monster->relic_chance / 2);
        break;
      }
      case kRelicMandolin:
        play_mandolin(monster);
        break;
      case kRelicHorn:
        blow_horn(monster);
        break;
      default:
        if (wizard) show_message("Unknown wielded relic %d", relic->kind_index);
        break;
    }
    // Using a relic gives a lurking monster away, and the node is forgotten so that the next use
    // must set it again.
    clear_flag(*monster, CF_LURKING);
    monster->item_in_use = nullptr;
  }
  // The action ends on each path, even when no relic was set, so the monster is not left stuck in
  // it.
  monster->action = kActionNone;
}

void change_hero_class(void *argument) {
  const int32_t new_class = timer_integer(argument);
  // A class outside the table changes nothing.
  if (new_class < 0 || new_class >= kHeroClasses) return;
  const int32_t old_class = hero.class_index;
  if (new_class == old_class) {
    show_message("You feel more skillful.");
    // Choosing the class he already has can raise his experience to the amount
    // update_experience_level returns, but not lower it. The second call then settles the level
    // for the new total.
    hero.stats.exp = std::max(hero.stats.exp, update_experience_level());
    update_experience_level();
    return;
  }
  show_message("You feel like a whole new person!");
  refit_armour(new_class);
  // Regaining of powers stops for the old class before it starts for the new one. A ranger has
  // both spells and chants, so a druid who becomes a ranger has the chant fuse cancelled and set
  // again, and gains the spell fuse.
  if (is_power_class(old_class, kRanger, kMagician)) cancel_fuse(regain_spell_points);
  if (is_power_class(old_class, kDruid, kRanger)) cancel_fuse(regain_chant_points);
  if (is_power_class(old_class, kPaladin, kCleric) && relic_in_use[kRelicAnkh] == 0)
    cancel_fuse(regain_prayer_points);
  // The old level still counts here, as it is reset further down: level 10 gives 20 turns, and
  // from level 25 on it is 5.
  const int32_t turns = std::max(30 - hero.stats.level, 5);
  if (is_power_class(new_class, kRanger, kMagician))
    register_fuse(regain_spell_points, nullptr, turns, kPhaseAfter);
  if (is_power_class(new_class, kDruid, kRanger))
    register_fuse(regain_chant_points, nullptr, turns, kPhaseAfter);
  if (is_power_class(new_class, kPaladin, kCleric) && worn_misc[kCloakSlot] == nullptr)
    register_fuse(regain_prayer_points, nullptr, turns, kPhaseAfter);
  ItemRec *weapon = wielded_weapon;
  // A two-handed or bastard sword turns into a long sword when the hero goes from a class up to
  // kPaladin to one beyond it. An assassin may keep a bastard sword. The test depends on the order
  // of the class numbers.
  if (old_class <= kPaladin && weapon != nullptr && weapon->class_char == WEAPON &&
      (weapon->kind_index == kWeaponBastardSword || weapon->kind_index == kWeaponTwoHandedSword) &&
      new_class > kPaladin &&
      !(new_class == kAssassin && weapon->kind_index == kWeaponBastardSword))
    weapon->kind_index = kWeaponLongSword;
  // Stopping comes before starting, so a thief who becomes a monk ends with one search daemon, not
  // two.
  if (searches_as_thief(old_class)) stop_daemon(search_as_thief);
  if (searches_as_thief(new_class)) register_daemon(search_as_thief, nullptr, kPhaseAfter);
  // The class is kept in two places, which must agree. Both are set before the level is worked out
  // again for the new class.
  class_choice = new_class;
  hero.class_index = static_cast<int16_t>(new_class);
  const int32_t hp_before = hero.stats.hp;
  // A tenth of the experience is lost, rounded in the hero's favour: 1000 becomes 900 and 95
  // becomes 86.
  hero.stats.exp -= hero.stats.exp / 10;
  hero.max_stats.exp = hero.stats.exp;
  // Hit points and levels go to zero so that update_experience_level builds them anew from the
  // reduced experience.
  hero.stats.hp = hero.max_stats.hp = 0;
  hero.stats.level_boost = 0;
  hero.stats.level = hero.max_stats.level = 0;
  update_experience_level();
  hero.max_stats.level = hero.stats.level;
  // The change never heals: with 12 points before and 30 after the rebuild, the hero has 12.
  hero.stats.hp = std::min(hero.stats.hp, hp_before);
}

// Puts together the bonus, the word for a curse, the name and a bracket, in that order, with
// `used` as the running length. The text is static, so the next call overwrites it.
const char *describe_misc_item(const ItemRec *item) {
  static char text[200];
  const int32_t kind = item->kind_index;
  const char *name =
      kind >= 0 && kind < kMiscMagicKinds ? misc_magic_kind_table[kind].name : "magical item";
  // Until the item is identified the plain name is returned, with no hint of charges, contents or
  // a curse.
  if ((item->item_flags & IF_BONUS_KNOWN) == 0) return name;
  int used = 0;
  if (kind == 4 || kind == 8)
    used = snprintf(text, sizeof text, "%s ", format_bonus_text(item->value, 0));
  if (names_its_curse(kind) && (item->item_flags & IF_CURSED) != 0)
    used += snprintf(text + used, sizeof text - used, "cursed ");
  used += snprintf(text + used, sizeof text - used, "%s", name);
  switch (kind) {
    case 0:
      if (item->value == kEmptyJug) {
        snprintf(text + used, sizeof text - used, " [empty]");
      } else if (item->value >= 0 && item->value < kPotionKinds) {
        const char *colour =
            potion_colours[item->value] != nullptr ? potion_colours[item->value] : "";
        // A known potion is named along with its colour; an unknown one shows the colour alone, as
        // in "an amber liquid" or "a red liquid".
        if (potion_known[item->value])
          snprintf(text + used, sizeof text - used, " [containing a potion of %s (%s)]",
                   potion_kind_table[item->value].name, colour);
        else
          snprintf(text + used, sizeof text - used, " [containing a%s %s liquid]",
                   starts_with_vowel(colour) ? "n" : "", colour);
      }
      break;
    case 1:
    case 2:
      snprintf(text + used, sizeof text - used, " [containing %d]", item->value);
      break;
    case 5:
    case 6:
      append_count(text, sizeof text, used, item->value, "ring", "s");
      break;
    case 9:
      append_count(text, sizeof text, used, item->value, "beat", "s");
      break;
    case 10:
    case 11:
      append_count(text, sizeof text, used, item->value, "pinch", "es");
      break;
    case 15:
      append_count(text, sizeof text, used, item->value, "application", "s");
      break;
    case 21:
      // The class name is added only for a value inside the class table.
      if (item->value >= 0 && item->value < kHeroClasses)
        snprintf(text + used, sizeof text - used, " [%s]",
                 class_kind_table[item->value].class_name);
      break;
    default:
      break;
  }
  return text;
}
