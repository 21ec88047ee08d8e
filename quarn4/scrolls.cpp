// Reading scrolls, identification and teleporting the hero.
#include <chance.h>
#include <curses.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <rooms.h>
#include <scrolls.h>
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include <text.h>
#include <traps.h>
#include <turn_state.h>
#include <weapons.h>
#include <windows.h>
#include <world.h>

#include <cctype>
#include <cstdlib>
#include <initializer_list>

namespace {

// apply_scroll_effect lets the player choose a scroll, looks up what is known of its kind, and
// passes both to read_scroll. That runs the effect, through the helpers above it where it needs
// one, and marks the kind known where the effect gives it away. Only afterwards is the scroll
// taken from the pack, so every effect runs while it is still carried. identify_pack_item and
// teleport_hero are effects too, but are open to callers elsewhere. The effects work directly on
// the shared hero, map arrays and current equipment.
constexpr int kHoldReach = 2;
constexpr int kSleepBase = 4;
constexpr int kSleepSpread = 5;
constexpr int kTeleportTries = 1000;

// The order is the numbering that read_scroll compares with an item's o.kind: kMonsterConfusion is
// 0, kSleep 3 and kGenocide 14. Moving or inserting an entry would give existing scrolls another
// effect.
enum ScrollKind {
  kMonsterConfusion,
  kMagicMapping,
  kHoldMonster,
  kSleep,
  kEnchantArmour,
  kIdentify,
  kScareMonster,
  kGoldDetection,
  kTeleportation,
  kEnchantWeapon,
  kCreateMonster,
  kRemoveCurse,
  kAggravateMonsters,
  kBlankPaper,
  kGenocide,
};

// Indexes the map without a bounds check, so callers must test on_map first, as
// draw_teleport_target does.
int shown_at(int x, int y) {
  const EntityRec *monster = map_monsters[square_index(x, y)];
  return monster != nullptr ? monster->c.shown_char : map_chars[square_index(x, y)];
}

void map_level() {
  // Row 0 and the last screen row are left out, as they are no part of the drawn map.
  for (int y = 1; y < game_lines - 1 && y < kMapHeight; y++)
    for (int x = 0; x < game_cols && x < kMapWidth; x++) {
      int square = square_index(x, y);
      uint8_t &shown = map_chars[square];
      bool wall = shown == '-' || shown == '|';
      // A wall without SQ_REAL is a hidden door, so it becomes '+' in the map itself. `wall` was
      // taken before the change and still marks the square seen below.
      if (wall && !has_flag(map_flags[square], SQ_REAL)) shown = '+';
      if (wall || shown == '+' || shown == '#') map_flags[square] |= SQ_SEEN;
      if (shown != '-' && shown != '|' && shown != '+' && shown != '#' && shown != '%') continue;
      // A monster whose stored character is still blank takes the mapped one, so the blank is not
      // kept for a square that is now on the map.
      if (EntityRec *monster = map_monsters[square])
        if (monster->c.char_under == ' ') monster->c.char_under = shown;
      mvaddch(y, x, shown);
    }
}

// Covers the 5 by 5 block around the hero, clipped to the map rows on the screen. Clearing
// CF_RUNNING along with setting CF_HELD stops a chase already under way.
void hold_monsters() {
  for (int y = hero.c.pos.y - kHoldReach; y <= hero.c.pos.y + kHoldReach; y++)
    for (int x = hero.c.pos.x - kHoldReach; x <= hero.c.pos.x + kHoldReach; x++) {
      if (y < 1 || y >= game_lines - 1 || x < 0 || x >= game_cols || !on_map(x, y)) continue;
      if (EntityRec *monster = map_monsters[square_index(x, y)]) {
        clear_flag(monster->c.flags, CF_RUNNING);
        set_flag(monster->c.flags, CF_HELD);
      }
    }
}

// Draws into the help window only and leaves it to the caller to show it. With no gold it returns
// false and the window is not shown.
bool detect_gold() {
  open_help_window();
  werase(help_window);
  bool any = false;
  for (const EntityRec *item = level_items; item != nullptr; item = item->next)
    if (item->o.item_class == '*') {
      mvwaddch(help_window, item->o.pos.y, item->o.pos.x, '*');
      any = true;
    }
  return any;
}

void create_monster() {
  GridPos chosen{};
  int candidates = 0;
  for (int y = hero.c.pos.y - 1; y <= hero.c.pos.y + 1; y++)
    for (int x = hero.c.pos.x - 1; x <= hero.c.pos.x + 1; x++) {
      if ((x == hero.c.pos.x && y == hero.c.pos.y) || !on_map(x, y)) continue;
      int square = square_index(x, y);
      int shown = map_chars[square];
      if (map_monsters[square] != nullptr || shown == ' ' || shown == '-' || shown == '|' ||
          isupper(shown))
        continue;
      GridPos pos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
      if (scare_monster_lies_at(pos)) continue;
      // Picks evenly in one pass without storing the candidates: the n-th replaces the choice with
      // chance 1 in n. With three squares the first is always taken, then survives with 1/2 and
      // 2/3, which leaves 1/3 for each.
      if (random_below(++candidates) == 0) chosen = pos;
    }
  // No free square, no kind chosen and no record all end in the same message. `chosen` has a
  // meaning only when candidates is above 0.
  int letter = candidates > 0 ? choose_monster_kind(false) : 0;
  EntityRec *monster = letter != 0 ? alloc_counted() : nullptr;
  if (monster == nullptr) {
    show_message("you hear a faint cry of anguish in the distance");
    return;
  }
  fill_monster_record(monster, letter, chosen);
}

void enchant_weapon() {
  EntityRec *weapon = current_weapon;
  // The wielded item need not be a weapon, so its class is checked before the weapon bonuses are
  // touched.
  if (weapon == nullptr || weapon->o.item_class != ')') {
    show_message("you feel a strange sense of loss");
    return;
  }
  clear_flag(weapon->o.flags, OF_CURSED);
  if (random_below(2) == 1)
    weapon->o.damage_bonus++;
  else
    weapon->o.hit_bonus++;
  show_message("your %s glows blue for a moment",
               weapon->o.kind < kWeaponKinds ? weapon_names[weapon->o.kind] : "weapon");
}

// Reads the scroll; false for a kind outside the table (not used up).
bool read_scroll(int kind, KindKnowledge &knowledge) {
  switch (kind) {
    case kMonsterConfusion:
      set_flag(hero.c.flags, CF_HANDS_GLOW);
      show_message("your hands begin to glow red");
      break;
    case kMagicMapping:
      knowledge.known = 1;
      show_message("oh, now this scroll has a map on it");
      map_level();
      break;
    case kHoldMonster:
      hold_monsters();
      break;
    case kSleep:
      knowledge.known = 1;
      // Added to no_command rather than assigned, so sleep lengthens a helplessness already
      // running. A spread of 5 would give 4 to 8 turns.
      no_command += random_below(spread_value(kSleepSpread)) + kSleepBase;
      show_message("you fall asleep");
      break;
    case kEnchantArmour:
      if (current_armour != nullptr) {
        // A lower armour_value is better armour, so the enchantment subtracts one.
        current_armour->o.armour_value--;
        clear_flag(current_armour->o.flags, OF_CURSED);
        show_message("your armor glows faintly for a moment");
      }
      break;
    case kIdentify:
      knowledge.known = 1;
      show_message("this scroll is an identify scroll");
      identify_pack_item();
      break;
    case kScareMonster:
      // Reading it has no effect beyond the message. The scroll works by lying on a square, which
      // create_monster respects through scare_monster_lies_at.
      show_message("you hear maniacal laughter in the distance");
      break;
    case kGoldDetection:
      if (detect_gold()) {
        knowledge.known = 1;
        hold_window_until_space("You begin to feel greedy and you sense gold.--More--");
      } else {
        show_message("you feel a pull downward");
      }
      break;
    case kTeleportation: {
      const RoomRec *before = hero.c.room;
      teleport_hero();
      // A jump within the same room could pass unnoticed, so the kind becomes known only when the
      // hero's room has changed.
      if (hero.c.room != before) knowledge.known = 1;
      break;
    }
    case kEnchantWeapon:
      enchant_weapon();
      break;
    case kCreateMonster:
      create_monster();
      break;
    case kRemoveCurse:
      // Only what is worn or wielded is freed of its curse, not the rest of the pack. Empty slots
      // are null and are skipped.
      for (EntityRec *item : {current_armour, current_weapon, current_rings[0], current_rings[1]})
        if (item != nullptr) clear_flag(item->o.flags, OF_CURSED);
      show_message("you feel as if somebody is watching over you");
      break;
    case kAggravateMonsters:
      rouse_all_monsters();
      show_message("you hear a high pitched humming noise");
      break;
    case kBlankPaper:
      show_message("this scroll seems to be blank");
      break;
    case kGenocide:
      knowledge.known = 1;
      show_message("you have been granted the boon of genocide");
      genocide_monster_kind();
      break;
    default:
      show_message("what a puzzling scroll!");
      return false;
  }
  return true;
}

// Whether the square may take the hero: nothing shown there that stops him.
bool teleport_fits(int x, int y) {
  int shown = shown_at(x, y);
  return shown != ' ' && shown != '-' && shown != '|' && !isalpha(shown) && shown != '@';
}

bool draw_teleport_target(GridPos *out) {
  // Random draws come first, and the limit keeps a crowded level from looping forever. `out` is
  // written only when the result is true.
  for (int tries = 0; tries < kTeleportTries; tries++) {
    GridPos pos = pick_room_square(rooms[pick_random_room()]);
    if (!on_map(pos.x, pos.y) || !teleport_fits(pos.x, pos.y)) continue;
    *out = pos;
    return true;
  }
  // The draws found nothing: the first fitting square inside a room.
  for (const RoomRec &room : rooms) {
    if (has_flag(room.flags, ROOM_GONE)) continue;
    // The rectangle includes the walls, so both edges are left out: with pos.x 10 and size.x 6, x
    // runs from 11 to 14.
    for (int x = room.pos.x + 1; x < room.pos.x + room.size.x - 1; x++)
      for (int y = room.pos.y + 1; y < room.pos.y + room.size.y - 1; y++)
        if (on_map(x, y) && teleport_fits(x, y)) {
          *out = GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)};
          return true;
        }
  }
  return false;
}

}  // namespace

void apply_scroll_effect() {
  EntityRec *scroll = choose_pack_item("read", '?');
  if (scroll == nullptr) return;
  if (scroll->o.item_class != '?') {
    show_message(terse ? "nothing to read" : "there is nothing on it to read");
    return;
  }
  show_message("as you read the scroll, it vanishes");
  // The wielded scroll is dropped as weapon before the effect, so enchanting or lifting curses
  // does not act on it and no pointer to it remains once it is freed.
  if (scroll == current_weapon) current_weapon = nullptr;
  KindKnowledge *knowledge = knowledge_of(*scroll);
  if (knowledge == nullptr) {
    show_message("what a puzzling scroll!");
    return;
  }
  if (!read_scroll(scroll->o.kind, *knowledge)) return;
  // The effect may have changed the hero's place, armour or surroundings, so map and status are
  // redrawn before any naming prompt.
  look_around(true);
  draw_status_line();
  bool left = use_one_from_pack(scroll);
  // `called` is read only now because identify_pack_item may have freed it and set it to null
  // during the effect.
  offer_kind_name(*knowledge, knowledge->called);
  if (left) free_counted(scroll);
}

void identify_pack_item() {
  if (hero.c.pack == nullptr) {
    show_message("You don't have anything in your pack to identify");
    return;
  }
  EntityRec *item;
  // There is no way to cancel, so the empty pack must be turned away above or this loop could not
  // end.
  while ((item = choose_pack_item("identify", 0)) == nullptr)
    show_message("You must identify something");
  KindKnowledge *knowledge = knowledge_of(*item);
  switch (item->o.item_class) {
    case '!':
    case '?':
    case '/':
    case '=':
      if (knowledge != nullptr) {
        knowledge->known = 1;
        // The player's own name for the kind is dropped now that the real one is known. The null
        // keeps it from being used or freed again.
        free(knowledge->called);
        knowledge->called = nullptr;
      }
      // Wands and rings also have properties of their own, so the single item is marked besides
      // its kind. Weapons and armour have only the item's mark.
      if (item->o.item_class == '/' || item->o.item_class == '=') set_flag(item->o.flags, OF_KNOWN);
      break;
    case ')':
    case ']':
      set_flag(item->o.flags, OF_KNOWN);
      break;
  }
  show_message("%s", describe_item(*item, false));
}

void teleport_hero() {
  GridPos &pos = hero.c.pos;
  // Puts the map character back where the '@' stood. If no target is found, the '@' is drawn again
  // and nothing else changes.
  mvaddch(pos.y, pos.x, map_chars[square_index(pos.x, pos.y)]);
  GridPos target;
  if (!draw_teleport_target(&target)) {
    mvaddch(pos.y, pos.x, '@');
    return;
  }
  RoomRec *room = find_room_at(target);
  if (room != nullptr && room == hero.c.room) {
    pos = target;
    look_around(true);
  } else {
    // `pos` refers to the hero's own position, so the old room must be darkened before the
    // assignment and the new one lit after it. A target without a room also comes this way.
    darken_left_room(pos);
    pos = target;
    light_entered_room(pos);
  }
  mvaddch(pos.y, pos.x, '@');
  // Teleporting breaks a hold: the counter and the flag are cleared, and every 'F' on the level
  // has its damage set back to "0d0".
  if (has_flag(hero.c.flags, CF_HELD)) {
    fungus_hold = 0;
    clear_flag(hero.c.flags, CF_HELD);
    for (EntityRec *monster = level_monsters; monster != nullptr; monster = monster->next)
      if (monster->c.letter == 'F') copy_bounded(monster->c.stats.damage, sizeof monster->c.stats.damage, "0d0");
  }
  // Whatever was under way belonged to the old square, so being stuck, repeating and running all
  // end, and keys typed ahead are thrown away.
  stuck_turns = 0;
  repeat_count = 0;
  hero_running = 0;
  flushinp();
}
