// Reading scrolls: the read command and the effects of the 17 scroll kinds.
#include <chance.h>
#include <daemons.h>
#include <death.h>
#include <equipment.h>
#include <fight_reports.h>
#include <game_state.h>
#include <hero_condition.h>
#include <item_creation.h>
#include <item_names.h>
#include <levels.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <rings.h>
#include <scrolls.h>
#include <squares.h>
#include <status.h>
#include <sticks.h>
#include <surroundings.h>
#include <throwing.h>
#include <timers.h>
#include <turn_state.h>
#include <waking.h>
#include <windows.h>
#include <world_state.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The values match a scroll's kind_index and also index scroll_known and scroll_guess, so the
// numbers cannot be reordered on their own.
enum ScrollKind : int32_t {
  kMonsterConfusion = 0,
  kMagicMapping = 1,
  kLight = 2,
  kHoldMonster = 3,
  kSleep = 4,
  kEnchantment = 5,
  kIdentify = 6,
  kScareMonster = 7,
  kGoldDetection = 8,
  kTeleportation = 9,
  kCreateMonster = 10,
  kRemoveCurse = 11,
  kPetrification = 12,
  kGenocide = 13,
  kCureDisease = 14,
  kAcquirement = 15,
  kProtection = 16,
};

constexpr uint32_t kProtectedFlag = 0x10;  // the item resists rust and acid
// Either bit alone is enough for apply_scroll_effect to count a scroll as identified.
constexpr uint32_t kIdentifiedFlags = IF_BONUS_KNOWN | IF_KIND_KNOWN;
constexpr int16_t kCausePoorHealth = -11;
// A reach of 2 covers a block of 5 by 5 squares, the hero's own included.
constexpr int32_t kReach = 2;  // squares around the hero the near effects reach
constexpr int32_t kTurnsPerLevel = 600;
constexpr int32_t kBanishTurnsPerLevel = 1800;
constexpr int32_t kMaxEnchantedWeapon = 20;
constexpr int32_t kMaxEnchantment = 10;
constexpr int32_t kBracersOfDefense = 4;
constexpr int32_t kCloakOfProtection = 8;
constexpr char kGoldClass = '*';

// Only for nodes of the pack or of level_items; the nodes of monster_list hold a CreatureRec
// instead.
ItemRec *record(ListNode *node) { return static_cast<ItemRec *>(node->data); }

// The last map line monsters and effects reach.
int32_t last_map_line() { return screen_lines - 3; }

// Calls the routine for each monster on the squares within kReach of the
// hero; the number of them.
template <typename Routine>
int32_t for_monsters_near(Routine routine) {
  int32_t found = 0;
  for (int32_t y = hero.pos.y - kReach; y <= hero.pos.y + kReach; y++) {
    for (int32_t x = hero.pos.x - kReach; x <= hero.pos.x + kReach; x++) {
      // Near an edge part of the block falls off the map: with the hero in column 0, columns -2
      // and -1 are skipped.
      if (y < 1 || y > last_map_line() || x < 0 || x >= screen_cols) continue;
      CreatureRec *monster = find_monster_at(y, x);
      if (monster == nullptr) continue;
      // The routine's answer decides only the count, so a routine can pass over a monster by
      // returning false.
      if (routine(*monster)) found++;
    }
  }
  return found;
}

void hold(CreatureRec &monster) {
  clear_flag(monster, CF_AWAKE);
  set_flag(monster, CF_HELD);
}

// "-- More --" on the message window until a space comes, then a clear line.
void pause_for_more() {
  mvwaddstr(message_window, 0, 0, "-- More --");
  wclrtoeol(message_window);
  wrefresh(message_window);
  await_key_press(message_window, ' ');
  show_message("");
}

// Lays the scratch window's marks over the hero's view.
void lay_over_view() {
  // overlay() copies no blanks, so the view shows through wherever the scratch window is empty.
  // Callers must therefore erase that window before drawing their marks.
  overlay(overlay_window, view_window);
  wrefresh(view_window);
}

// strchr also matches the terminating zero of its string, so a zero character has to be ruled out
// first.
bool kept_by_map(int ch) { return ch == ' ' || (ch != 0 && strchr("#%+-|", ch) != nullptr); }

// Draws the level's walls, doors and other kept characters on the scratch window, then lays them
// over the view. Floor, items and whatever else is not kept become blanks and so leave the view as
// it was.
void map_level(bool announce) {
  if (announce) pause_for_more();
  werase(overlay_window);
  for (int32_t y = 1; y <= last_map_line(); y++) {
    for (int32_t x = 0; x < screen_cols; x++) {
      int ch = map_char(y, x);
      // This must come before the kept_by_map test, which would blank an '&' and leave a hole in
      // place of the wall.
      if (ch == '&') ch = choose_wall_char(y, x);
      if (!kept_by_map(ch)) ch = ' ';
      mvwaddch(overlay_window, y, x, static_cast<chtype>(ch));
      if (ch == ' ') continue;
      CreatureRec *monster = find_monster_at(y, x);
      // Only a blank under_char is replaced by the mapped character; one already set stays.
      if (monster != nullptr && monster->under_char == ' ')
        monster->under_char = static_cast<char>(ch);
    }
  }
  lay_over_view();
  if (announce) show_message("Oh, now this scroll has a map on it.");
}

// The curse is tested first, so it wins if both bits are set. A blessing holds the monsters of the
// whole level, a plain reading only those within kReach.
void hold_monsters(bool cursed, bool blessed) {
  if (cursed) {
    rouse_all_monsters();
    show_message("You hear a high pitched humming noise.");
    return;
  }
  if (blessed) {
    for (ListNode *node = monster_list; node != nullptr; node = node->next)
      hold(*static_cast<CreatureRec *>(node->data));
    show_message("%s", monster_list != nullptr ? "A sudden peace comes over the dungeon."
                                               : "Nothing seems to happen.");
    return;
  }
  const int32_t held = for_monsters_near([](CreatureRec &monster) {
    hold(monster);
    return true;
  });
  show_message("%s", held > 0 ? "A sudden peace surrounds you." : "Nothing seems to happen.");
}

void put_to_sleep(bool cursed) {
  if (cursed) {
    // The ring wards off the cursed effect entirely: no_command stays as it is.
    if (hero_wears_ring(kRingOfAlertness)) {
      show_message("You feel drowsy for a moment.");
      return;
    }
    show_message("You fall asleep.");
    // Adds to any turns already being lost; with a draw of 0 to 3 the hero loses 4 to 7 more.
    no_command += 4 + random_below(4);
    return;
  }
  const int32_t asleep = for_monsters_near([](CreatureRec &monster) {
    // Undead are neither put to sleep nor counted, so with only undead near the message is that
    // nothing happens.
    if (has_flag(monster, CF_UNDEAD)) return false;
    // A second reading adds 4 more turns instead of starting the count afresh.
    monster.stuck_turns = static_cast<int16_t>(monster.stuck_turns + 4);
    return true;
  });
  show_message("%s", asleep > 0 ? "The monster(s) around you seem to have fallen asleep"
                                : "Nothing seems to happen.");
}

// Raises the ability a worn ring changes by the step at once.
void raise_worn_ring_ability(const ItemRec *ring, int32_t step) {
  // The abilities carry no bonus from a ring that is not worn, so there is nothing to correct.
  if (!is_item_in_use(ring)) return;
  // A copy holding just the step is applied, because the old value is already in the abilities. A
  // worn +2 ring raised by 1 adds 1 here; passing the ring itself would add all 3 again.
  ItemRec change = *ring;
  change.value = step;
  change_ring_abilities(&change, 1);
}

// kDone names the item in a message, kRefused reports a failure, and kSilently means the item was
// marked but the player is told nothing.
enum class Enchanted { kRefused, kDone, kSilently };

// Enchants the item by the step; whether it worked, and whether that is told.
Enchanted enchant_item(ItemRec *item, int32_t step, bool cursed) {
  // Only miscellaneous items and the default classes receive this mark; weapons, armour, rings and
  // sticks change in their numbers alone.
  const uint32_t mark = cursed ? IF_CURSED : IF_BLESSED;
  switch (item->class_char) {
    case kWeaponClass:
      // The limit holds for both bonuses together: at a total of 19 a step of 1 is accepted, while
      // a step of 2 would make 21 and is refused.
      if (item->hit_bonus + item->damage_bonus + step > kMaxEnchantedWeapon)
        return Enchanted::kRefused;
      // One draw sends the whole step to one bonus; a step of 2 is never split between them.
      if (random_below(100) < 50)
        item->hit_bonus += step;
      else
        item->damage_bonus += step;
      return Enchanted::kDone;
    case kArmourClass: {
      const int32_t kind = std::clamp(item->kind_index, 0, kArmourKinds - 1);
      // Armour improves as its value falls, so its enchantment is base_ac minus value. With a base
      // of 7 and a value of 4 it is 3; a step of 2 makes it 5 and lowers the value to 2.
      if (armour_kind_table[kind].base_ac - item->value + step > kMaxEnchantment)
        return Enchanted::kRefused;
      item->value -= step;
      return Enchanted::kDone;
    }
    case kRingClass:
      if (item->value + step > kMaxEnchantment) return Enchanted::kRefused;
      item->value += step;
      raise_worn_ring_ability(item, step);
      return Enchanted::kDone;
    case kStickClass:
      // With a draw of 0 to 4, a step of 2 adds 20 to 24 charges, a step of 1 adds 10 to 14, and a
      // step of -1 takes 6 to 10. The clamp keeps the result between empty and the kind's limit.
      item->value = std::clamp(item->value + random_below(5) + 10 * step, 0,
                               stick_charge_limit(item->kind_index));
      return Enchanted::kDone;
    case kMiscClass:
      // Of the miscellaneous items only these two have their value raised; the others just take
      // the mark.
      if (item->kind_index == kBracersOfDefense || item->kind_index == kCloakOfProtection) {
        if (item->value + step > kMaxEnchantment) {
          // The mark is set even though the value is already too high to raise.
          item->item_flags |= mark;
          return Enchanted::kRefused;
        }
        item->value += step;
        item->item_flags |= mark;
        return Enchanted::kDone;
      }
      item->item_flags |= mark;
      return Enchanted::kSilently;
    default:
      item->item_flags |= mark;
      return Enchanted::kDone;
  }
}

void enchant(bool cursed, bool blessed, bool learn) {
  if (learn && !scroll_known[kEnchantment]) {
    show_message("You are granted the power of enchantment.");
    show_message("You may enchant anything(weapon,ring,armor,scroll,potion)");
  }
  // Backing out of the choice does not undo the reading: the kind still becomes known, or the
  // caster still pays.
  ListNode *node = choose_pack_item(hero.pack, "enchant", kCategoryAny);
  if (node != nullptr) {
    ItemRec *item = record(node);
    // The old curse is lifted before the attempt, so it is gone even if the enchantment is
    // refused.
    item->item_flags &= ~IF_CURSED;
    const int32_t step = blessed ? 2 : cursed ? -1 : 1;
    switch (enchant_item(item, step, cursed)) {
      case Enchanted::kRefused:
        show_message("The enchantment doesn't seem to work!");
        break;
      case Enchanted::kDone:
        show_message("Enchanted %s.", describe_item(item, true));
        break;
      case Enchanted::kSilently:
        break;
    }
  }
  if (learn) {
    scroll_known[kEnchantment] = true;
    return;
  }
  // Enchanting through a spell costs the caster his health.
  hero.stats.con--;
  // The maximum falls along with the current value, so the loss is not just a gap below the
  // maximum.
  hero.max_stats.con--;
  if (hero.stats.con <= 0) show_death_screen(kCausePoorHealth);
  show_message("You feel less healthy now");
}

void identify(bool blessed, bool learn) {
  if (blessed) {
    show_message("You feel more Knowledgeable!");
    // The loop reads node->next after the call, so it relies on the node staying in the pack.
    for (ListNode *node = hero.pack; node != nullptr; node = node->next) identify_pack_item(node);
    return;
  }
  if (learn && !scroll_known[kIdentify]) show_message("This scroll is an identify scroll");
  identify_pack_item(nullptr);
}

void detect_gold() {
  werase(overlay_window);
  bool found = false;
  for (ListNode *node = level_items; node != nullptr; node = node->next) {
    const ItemRec *item = record(node);
    if (item->class_char != kGoldClass) continue;
    mvwaddch(overlay_window, item->pos.y, item->pos.x, static_cast<chtype>(kGoldClass));
    found = true;
  }
  // Without gold the view is left alone and the kind stays as unknown as it was.
  if (!found) {
    show_message("You begin to feel a pull downward");
    return;
  }
  scroll_known[kGoldDetection] = true;
  pause_for_more();
  lay_over_view();
  show_message("You begin to feel greedy and you sense gold.");
}

// 1800 turns for each level of the larger of the depth and the monster depth
// of the turns played, kept within the counter.
int32_t banished_turn_count() {
  // At depth 5 after 6000 turns the second figure is 6000 / 600 + 1 = 11, so the result is 11 *
  // 1800 = 19800. The product is taken in 64 bits because it can pass INT32_MAX before it is
  // capped.
  const int64_t levels = std::max<int64_t>(depth, turn_counter / kTurnsPerLevel + 1);
  return static_cast<int32_t>(std::min<int64_t>(levels * kBanishTurnsPerLevel, INT32_MAX));
}

void teleport(bool cursed, bool blessed) {
  if (cursed) {
    // Kept to tell whether build_level moved max_depth; the monsters are roused below only if it
    // did not.
    const int32_t deepest = max_depth;
    // This has to come before depth is changed, since banished_turn_count works from the depth the
    // hero is leaving.
    turn_counter = banished_turn_count();
    depth = std::max<int32_t>(depth, bottom_level);  // the bottom may not be set yet
    build_level(kLevelRooms);
    draw_status_line(true);
    msg_col = 0;
    show_message("You are banished to the lower regions.");
    if (max_depth == deepest) rouse_all_monsters();
    return;
  }
  if (blessed) {
    // A draw of 0 to 3 gives a step of -4 to -1, so a blessed scroll leads upwards.
    const int32_t step = random_below(4) - 4;
    const int32_t old_depth = depth;
    depth = std::max(1, depth + step);
    max_depth = std::max(1, max_depth + step);
    // The counter drops 600 turns a level: a step of -3 takes 2000 down to 200. The step is not
    // shortened when the depth stops at 1, so from level 2 a step of -4 climbs one level yet takes
    // off up to 2400 turns.
    turn_counter = std::max(0, turn_counter + kTurnsPerLevel * step);
    msg_col = 0;
    build_level(kLevelRooms);
    // On level 1 the depth cannot fall further, and in that case the status line is redrawn here.
    if (depth == old_depth) draw_status_line(true);
    show_message("You are whisked away to another region.");
    return;
  }
  teleport_hero();
}

void remove_curse(bool cursed, bool blessed) {
  if (cursed) {
    for (ListNode *node = hero.pack; node != nullptr; node = node->next) {
      ItemRec *item = record(node);
      // Each item sinks by one grade: a blessed one loses its blessing, and any other becomes
      // cursed.
      if ((item->item_flags & IF_BLESSED) != 0)
        item->item_flags &= ~IF_BLESSED;
      else
        item->item_flags |= IF_CURSED;
    }
    show_message("The smell of fire and brimstone fills the air.");
    return;
  }
  if (blessed) {
    for (ListNode *node = hero.pack; node != nullptr; node = node->next)
      record(node)->item_flags &= ~IF_CURSED;
    show_message("Your pack glistens brightly");
    return;
  }
  ListNode *node = choose_pack_item(hero.pack, "remove the curse on", kCategoryAny);
  if (node == nullptr) return;
  record(node)->item_flags &= ~IF_CURSED;
  show_message("Removed the curse from %s", describe_item(record(node), true));
}

void remove_trap_at_hero() {
  for (int32_t i = 0; i < trap_count; i++) {
    if (traps[i].pos != hero.pos) continue;
    // The later traps move down one place, which keeps their order and leaves no gap below
    // trap_count.
    for (int32_t j = i; j + 1 < trap_count; j++) traps[j] = traps[j + 1];
    trap_count--;
    return;
  }
  show_message("What a strange trap!");
}

void petrify_around_hero() {
  const int under = map_char(hero.pos.y, hero.pos.x);
  // The zero test is needed because strchr would find the string's terminator and take an empty
  // square for a trap.
  const bool trap = under != 0 && strchr("$>`{}~", under) != nullptr;
  if (trap) remove_trap_at_hero();
  // A trap square goes on to the petrifying below; otherwise only the four listed characters allow
  // it.
  if (!trap && (under == 0 || strchr(".#+&", under) == nullptr)) {
    show_message("Nothing seems to happen.");
    return;
  }
  show_message("The dungeon begins to rumble and shake!");
  mvaddch(hero.pos.y, hero.pos.x, ' ');
  if (has_flag(hero, CF_PASSES_WALLS)) {
    // The fuse goes together with the flag, so that it does not burn on for a state that has
    // already ended.
    cancel_fuse(end_dizziness);
    clear_flag(hero, CF_PASSES_WALLS);
    show_message("Your dizzy feeling leaves you.");
  }
  set_flag(hero, CF_INSIDE_ROCK);
}

void cure_disease() {
  const bool ill =
      has_flag(hero, CF_DISEASED) || has_flag(hero, CF_INFESTED) || has_flag(hero, CF_ROTTING);
  // The ailments are independent: a hero with several is cured of each, with a message for
  // infestation and for rotting.
  if (!ill) {
    show_message("Nothing seems to happen.");
    return;
  }
  if (has_flag(hero, CF_DISEASED)) {
    // The routine is run now in place of its fuse; left burning, the fuse would run it a second
    // time.
    cancel_fuse(end_disease);
    end_disease(nullptr);
  }
  if (has_flag(hero, CF_INFESTED)) {
    clear_flag(hero, CF_INFESTED);
    parasite_loss = 0;
    show_message("%s", opt_terse ? "You feel yourself improving."
                                 : "You begin to feel yourself improving again.");
  }
  if (has_flag(hero, CF_ROTTING)) {
    clear_flag(hero, CF_ROTTING);
    show_message("You feel your skin returning to normal.");
  }
  scroll_known[kCureDisease] = true;
}

void protect(bool cursed) {
  show_message("You are granted the power of protection.");
  ListNode *node = choose_pack_item(hero.pack, "protect", kCategoryProtect);
  if (node == nullptr) return;
  ItemRec *item = record(node);
  msg_col = 0;
  if (!cursed) {
    item->item_flags |= kProtectedFlag;
    show_message("Protected %s.", describe_item(item, true));
    return;
  }
  bool changed = false;
  if (item->class_char == kWeaponClass) {
    // Only gains are wiped out: a weapon of +3, -1 becomes 0, -1.
    if (item->hit_bonus > 0) {
      item->hit_bonus = 0;
      changed = true;
    }
    if (item->damage_bonus > 0) {
      item->damage_bonus = 0;
      changed = true;
    }
  }
  if (item->class_char == kArmourClass && item->value > kMaxEnchantment) {
    item->value = kMaxEnchantment;
    changed = true;
  }
  if ((item->item_flags & kProtectedFlag) != 0) {
    item->item_flags &= ~kProtectedFlag;
    changed = true;
  }
  if ((item->item_flags & IF_BLESSED) != 0) {
    item->item_flags &= ~IF_BLESSED;
    changed = true;
  }
  if (changed)
    show_message("Your %s glows red for a moment", describe_item(item, true));
  else
    show_message("Nothing seems to happen.");
}

void apply_effect(int32_t kind, bool cursed, bool blessed, bool learn) {
  // Taken before any case sets scroll_known, so that the first reading can still be told from
  // later ones.
  const bool announce = learn && !scroll_known[kind];
  switch (kind) {
    case kMonsterConfusion:
      show_message("Your hands begin to glow red");
      set_flag(hero, CF_CONFUSING);
      break;
    case kMagicMapping:
      map_level(announce);
      if (learn) scroll_known[kind] = true;
      break;
    case kLight:
      // The light is set whether or not the kind may be learned; learn only governs what is
      // remembered.
      if (set_room_light(blessed, cursed) && learn) scroll_known[kind] = true;
      break;
    case kHoldMonster:
      hold_monsters(cursed, blessed);
      break;
    case kSleep:
      if (learn) scroll_known[kind] = true;
      put_to_sleep(cursed);
      break;
    case kEnchantment:
      // enchant sets scroll_known itself, as it needs the old value for its opening messages.
      enchant(cursed, blessed, learn);
      break;
    case kIdentify:
      identify(blessed, learn);
      if (learn) scroll_known[kind] = true;
      break;
    case kScareMonster:
      show_message("You hear maniacal laughter in the distance.");
      break;
    case kGoldDetection:
      detect_gold();
      break;
    case kTeleportation:
      teleport(cursed, blessed);
      if (learn) scroll_known[kind] = true;
      break;
    case kCreateMonster:
      if (!create_monster_near(&hero, 0, false))
        show_message("You hear a faint cry of anguish in the distance.");
      look_around(false, true);
      break;
    case kRemoveCurse:
      remove_curse(cursed, blessed);
      if (learn) scroll_known[kind] = true;
      break;
    case kPetrification:
      petrify_around_hero();
      break;
    case kGenocide:
      show_message("You have been granted the boon of genocide!--More--");
      await_key_press(view_window, ' ');
      show_message("");
      genocide_monster_kind();
      if (learn) scroll_known[kind] = true;
      break;
    case kCureDisease:
      cure_disease();
      break;
    case kAcquirement:
      show_message("You have been endowed with the power of creation.");
      if (learn) scroll_known[kind] = true;
      create_item_interactive();
      break;
    case kProtection:
      protect(cursed);
      if (learn) scroll_known[kind] = true;
      break;
    default:
      break;
  }
}

// Shows the genocide list, a page at a time.
void list_genocide_rows() {
  // A page is two columns of screen_lines - 3 rows. On 24 lines that is 42 kinds, 21 to a column,
  // so the 95 rows take pages of 42, 42 and 11.
  const int32_t per_page = 2 * screen_lines - 6;
  const int32_t half = screen_cols / 2;
  werase(overlay_window);
  int32_t on_page = 0;
  for (int32_t row = 1; row <= kGenocideRows; row++) {
    const int32_t line = 2 + on_page % (screen_lines - 3);
    const int32_t column = on_page < screen_lines - 3 ? 0 : half;
    // The newline clears the rest of its line, which is harmless only because the left column is
    // filled before the right. A '*' marks a kind that is no longer made.
    mvwprintw(overlay_window, line, column, "[%d] %c%s\n", row,
              monster_may_be_made[row] != 0 ? ' ' : '*', monster_kind_table[row].name);
    // The last page never pauses, even when full; it stays up behind the question.
    if (++on_page == per_page && row < kGenocideRows) {
      mvwaddstr(overlay_window, screen_lines - 1, 0, "-- More --");
      wrefresh(overlay_window);
      await_key_press(overlay_window, ' ');
      werase(overlay_window);
      on_page = 0;
    }
  }
  // Written last so that the cursor is left just after the question.
  mvwprintw(overlay_window, 0, 0, "Which monster%s? ", opt_terse ? "" : " do you wish to wipe out");
  wrefresh(overlay_window);
}

}  // namespace

int32_t parse_genocide_choice(const char *text) {
  char *end = nullptr;
  const long row = strtol(text, &end, 10);
  // Text without leading digits leaves end at text and gives 0. Trailing text is ignored, so "12x"
  // is 12, and a number too large for a long comes back at its limit and fails the range test.
  if (end == text || row < 1 || row > kGenocideRows) return 0;
  return static_cast<int32_t>(row);
}

void genocide_monster_kind() {
  list_genocide_rows();
  int32_t row = 0;
  // There is no way out without a valid row, so the code below can index both monster tables with
  // it.
  for (;;) {
    char answer[8] = "";
    edit_text_line(answer, sizeof answer, overlay_window);
    row = parse_genocide_choice(answer);
    if (row != 0) break;
    mvwaddstr(overlay_window, 0, 0, "Please enter a number in the displayed range -- ");
    wclrtoeol(overlay_window);
    wrefresh(overlay_window);
  }
  // The list covered the screen, so a full repaint is forced and the whole view is marked as
  // changed before it is refreshed.
  clearok(curscr, TRUE);
  touchwin(view_window);
  wrefresh(view_window);
  for (ListNode *node = monster_list; node != nullptr;) {
    // The next node is fetched first because kill_monster may take this one off the list.
    ListNode *next = node->next;
    if (static_cast<CreatureRec *>(node->data)->kind_index == row) kill_monster(node, false, false);
    node = next;
  }
  msg_col = 0;
  monster_may_be_made[row] = 0;
  show_message("You have wiped out the %s.", monster_kind_table[row].name);
}

// A kind given by the caller skips the pack, the blindness test and the freeing, and node stays
// null. With a negative kind the scroll is chosen here, and this function owns it from the
// unlinking until it frees it.
void apply_scroll_effect(int32_t kind, int32_t flags, bool learn) {
  ListNode *node = nullptr;
  if (kind < 0) {
    if (has_flag(hero, CF_BLIND)) {
      show_message("You can't see to read anything");
      return;
    }
    node = choose_pack_item(hero.pack, "read", kScrollClass);
    // Only a scroll is read: anything else stays in the pack untouched.
    if (node == nullptr || record(node)->class_char != kScrollClass) {
      // A cancelled or wrong choice costs no turn.
      took_time = false;
      return;
    }
    // The scroll leaves the pack before its effect runs, so effects that walk the pack or offer a
    // choice from it cannot touch it. Its record stays valid until the end.
    unlink_node(hero.pack, node);
    pack_count--;
    show_message("As you read the scroll, it vanishes.");
    kind = record(node)->kind_index;
    flags = static_cast<int32_t>(record(node)->item_flags);
  }
  const bool cursed = (flags & IF_CURSED) != 0;
  const bool blessed = (flags & IF_BLESSED) != 0;
  // The range test guards scroll_known and scroll_guess, which the effects and the naming step
  // index by kind.
  if (kind >= 0 && kind < kScrollKinds) {
    apply_effect(kind, cursed, blessed, learn);
  } else {
    show_message("What a puzzling scroll!");
  }
  look_around(false, true);
  draw_status_line(false);
  if (learn && kind >= 0 && kind < kScrollKinds) {
    // Must be read before the node is freed below; an effect called without a scroll counts as not
    // identified.
    const bool identified = node != nullptr && (record(node)->item_flags & kIdentifiedFlags) != 0;
    settle_kind_guess(scroll_guess[kind], scroll_known[kind], identified);
  }
  if (node != nullptr) free_item_node(node);
  // Done last, when the scroll is gone and the effect has made its changes to the pack or the
  // hero's abilities.
  update_encumbrance(true);
}
