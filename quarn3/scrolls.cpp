// Reading scrolls: each kind's effect, its knowledge rule and the offer to
// name an unknown kind.
#include <chance.h>
#include <curses.h>
#include <item_kinds.h>
#include <items.h>
#include <lists.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <pack.h>
#include <potions.h>
#include <records.h>
#include <scrolls.h>
#include <squares.h>
#include <status.h>
#include <surroundings.h>
#include <turn_state.h>
#include <weapons.h>
#include <windows.h>
#include <wizard.h>

#include <cctype>
#include <cstring>

namespace {

// Carries out the reading of a scroll: the player picks an item, read_scroll branches on its kind,
// then the surroundings and status line are redrawn, a name is offered and one unit is used up.
// The item's record is needed until that last step. The effects work directly on shared state: the
// hero, the worn items, the monster list and the curses windows. scroll_known is set just for
// kinds, or outcomes, that give themselves away.
constexpr int kHoldReach = 2;  // lines and columns around the hero
constexpr int kLeastSleep = 4;
constexpr int kSleepSpread = 5;
constexpr int kDamageChance = 50;  // a draw of at most this enchants the damage

// The order is the numbering of ItemRec::kind for scrolls and the index into scroll_known.
// holds_scare_monster in squares.cpp relies on kScareMonster being 7, so a kind put in before it
// would break that test.
enum ScrollKind {
  kMonsterConfusion,
  kMagicMapping,
  kLight,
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

// mvwinch returns attributes along with the character; the mask drops them so that plain
// comparisons work.
chtype text_at(WINDOW *win, int y, int x) { return mvwinch(win, y, x) & A_CHARTEXT; }

bool is_map_char(chtype c) { return c == ' ' || strchr("#%+-|", static_cast<int>(c)) != nullptr; }

// Builds the map in the help window from a copy of the level, so that items and traps can be
// blanked there while the level itself keeps them.
void map_level() {
  open_help_window();
  overwrite(stdscr, help_window);
  for (int y = 0; y < LINES; y++)
    for (int x = 0; x < COLS; x++) {
      chtype c = text_at(help_window, y, x);
      // A secret door is changed on the level as well as on the copy, so it becomes a real door
      // and not just a drawn one.
      if (c == '&') {
        c = '+';
        mvaddch(y, x, '+');
        mvwaddch(help_window, y, x, '+');
      } else if (!is_map_char(c)) {
        mvwaddch(help_window, y, x, ' ');
        continue;
      }
      if (c == ' ' || !isupper(static_cast<int>(text_at(monster_window, y, x)))) continue;
      if (ListNode *node = find_monster_at(GridPos{x, y})) {
        auto *monster = static_cast<CreatureRec *>(node->data);
        // A character already held in `under` is kept; just a blank one takes the map's.
        if (monster->under == ' ') monster->under = static_cast<int32_t>(c);
      }
    }
  // What the hero saw stays on top of the map.
  overlay(hero_view, help_window);
  // overlay skips blanks, so unseen squares of the hero's view did not wipe the map; overwrite now
  // copies everything back.
  overwrite(help_window, hero_view);
}

void hold_monsters() {
  for (int y = hero.pos.y - kHoldReach; y <= hero.pos.y + kHoldReach; y++)
    for (int x = hero.pos.x - kHoldReach; x <= hero.pos.x + kHoldReach; x++) {
      // Row 0 and column 0 are passed over, and a square without a capital letter in the monster
      // window is not looked up in the list.
      if (y <= 0 || x <= 0 || !isupper(static_cast<int>(text_at(monster_window, y, x)))) continue;
      if (ListNode *node = find_monster_at(GridPos{x, y})) {
        auto *monster = static_cast<CreatureRec *>(node->data);
        monster->flags &= ~CF_RUNNING;
        monster->flags |= CF_HELD;
      }
    }
}

// True when some room still had gold to show.
bool detect_gold() {
  open_help_window();
  wclear(help_window);
  bool any = false;
  for (const RoomRec &room : rooms) {
    if (room.gold == 0) continue;
    // A room's gold amount alone is not enough: the '*' must still lie on the level map.
    if (level_char_at(room.gold_spot.y, room.gold_spot.x) != '*') continue;
    mvwaddch(help_window, room.gold_spot.y, room.gold_spot.x, '*');
    any = true;
  }
  if (!any) {
    show_message("You begin to feel a pull downward");
    return false;
  }
  hold_window_until_space(help_window, "You begin to feel greedy and you sense gold.--More--");
  return true;
}

void create_monster() {
  GridPos chosen{};
  int found = 0;
  for (int y = hero.pos.y - 1; y <= hero.pos.y + 1; y++)
    for (int x = hero.pos.x - 1; x <= hero.pos.x + 1; x++) {
      if (y == hero.pos.y && x == hero.pos.x) continue;
      int c = char_at(y, x);
      // Rock, secret doors, walls and letters are no place for a monster; the hero's own square
      // was skipped above.
      if (c == ' ' || c == '&' || c == '-' || c == '|' || isalpha(c)) continue;
      // Picks evenly in one pass without storing the candidates: the nth one found replaces the
      // choice with a chance of 1 in n. Of three squares, the second is taken with 1/2 and
      // survives the third with 2/3, which makes 1/3.
      if (random_below(++found) == 0) chosen = GridPos{x, y};
    }
  if (found == 0) {
    show_message("You hear a faint cry of anguish in the distance.");
    return;
  }
  int letter = choose_monster_kind(false);
  // A letter of 0 ends the effect with no monster and no message.
  if (letter == 0) return;
  fill_monster_record(new_list_node(sizeof(CreatureRec)), letter, chosen);
}

void enchant_weapon() {
  if (cur_weapon == nullptr) {
    show_message("You feel a strange sense of loss.");
    return;
  }
  cur_weapon->flags &= ~IF_CURSED;
  // Draws 0 to 50 raise the damage bonus and 51 to 99 the hit bonus, so 51 against 49 in a
  // hundred.
  if (random_below(100) <= kDamageChance)
    cur_weapon->dmg_bonus++;
  else
    cur_weapon->hit_bonus++;
  show_message("Your %s glows blue for a moment.", weapon_kind_name(cur_weapon->kind));
}

void remove_curses() {
  // Empty slots are null and skipped; the message comes even when nothing is worn.
  ItemRec *worn[] = {cur_armour, cur_weapon, cur_ring[0], cur_ring[1]};
  for (ItemRec *item : worn)
    if (item != nullptr) item->flags &= ~IF_CURSED;
  show_message("You feel as if somebody is watching over you.");
}

void read_scroll(int kind) {
  switch (kind) {
    case kMonsterConfusion:
      show_message("Your hands begin to glow red");
      hero.flags |= CF_HANDS_GLOW;
      break;
    case kMagicMapping:
      scroll_known[kind] = true;
      show_message("Oh, now this scroll has a map on it.");
      map_level();
      break;
    case kLight:
      scroll_known[kind] = true;
      light_hero_room();
      break;
    case kHoldMonster:
      hold_monsters();
      break;
    case kSleep:
      scroll_known[kind] = true;
      show_message("You fall asleep.");
      // Adds 4 to 8 turns to any already waiting instead of replacing them.
      no_command += random_below(kSleepSpread) + kLeastSleep;
      break;
    case kEnchantArmour:
      if (cur_armour != nullptr) {
        show_message("Your armor glows faintly for a moment");
        // Armour improves downwards: the enchantment takes one off its value.
        cur_armour->value--;
        cur_armour->flags &= ~IF_CURSED;
      }
      break;
    case kIdentify:
      scroll_known[kind] = true;
      show_message("This scroll is an identify scroll");
      identify_pack_item();
      break;
    case kScareMonster:
      show_message("You hear maniacal laughter in the distance.");
      break;
    case kGoldDetection:
      // Without gold on the level the message tells little, so the kind stays unknown.
      if (detect_gold()) scroll_known[kind] = true;
      break;
    case kTeleportation: {
      // The room's index in `rooms`, or -1 in a passage, taken before the hero moves. Landing in
      // the same room again teaches nothing, so the kind is then not marked known.
      int before = find_room_at(hero.pos) != nullptr ? static_cast<int>(find_room_at(hero.pos) - rooms) : -1;
      if (teleport_hero() != before) scroll_known[kind] = true;
      break;
    }
    case kEnchantWeapon:
      enchant_weapon();
      break;
    case kCreateMonster:
      create_monster();
      break;
    case kRemoveCurse:
      remove_curses();
      break;
    case kAggravateMonsters:
      rouse_all_monsters();
      show_message("You hear a high pitched humming noise.");
      break;
    case kBlankPaper:
      show_message("This scroll seems to be blank.");
      break;
    case kGenocide:
      show_message("You have been granted the boon of genocide");
      genocide_monster_kind();
      scroll_known[kind] = true;
      break;
    default:
      break;
  }
}

}  // namespace

void light_hero_room() {
  RoomRec *room = find_room_at(hero.pos);
  if (room == nullptr) {
    show_message("The corridor glows and then fades");
    return;
  }
  append_message("The room is lit");
  if (!terse) append_message(" by a shimmering blue light.");
  flush_message();
  room->flags &= ~RF_DARK;
  reveal_room_at(hero.pos);
  // Drawn last, so the hero's mark stands over whatever the reveal put on that square.
  mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@');
}

void apply_scroll_effect() {
  ListNode *node = choose_pack_item("read", kScroll);
  if (node == nullptr) return;
  auto *scroll = static_cast<ItemRec *>(node->data);
  // The choice can be an item of another class; it is refused and not used up.
  if (scroll->cls != kScroll) {
    show_message("%s", terse ? "Nothing to read" : "There is nothing on it to read");
    return;
  }
  show_message("As you read the scroll, it vanishes.");
  // A wielded scroll leaves the hand before its effect runs, so enchant_weapon finds no weapon,
  // and cur_weapon does not point at a unit about to be used up.
  if (scroll == cur_weapon) cur_weapon = nullptr;
  read_scroll(scroll->kind);
  look_around(1);
  draw_status_line();
  offer_kind_name(kScroll, scroll->kind);
  use_one_unit(node);
}
