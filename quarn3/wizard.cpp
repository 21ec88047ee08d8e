// The wizard keys, making any item, identifying a pack item and teleporting
// the hero.
#include <chance.h>
#include <combat.h>
#include <curses.h>
#include <item_kinds.h>
#include <items.h>
#include <keys.h>
#include <levels.h>
#include <lists.h>
#include <messages.h>
#include <pack.h>
#include <records.h>
#include <rooms.h>
#include <squares.h>
#include <sticks.h>
#include <surroundings.h>
#include <turn_state.h>
#include <weapon_kinds.h>
#include <weapons.h>
#include <windows.h>
#include <wizard.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Carries out the wizard keys and the two actions scrolls share with them. run_wizard_command
// picks an action by key, and the action works directly on the game's shared state: the hero, the
// depth, the pack and the curses windows. Item making asks for class, kind and blessing in turn,
// and creates the record once the first two answers fit the tables. Teleporting looks for a
// landing square first, so a failed search leaves hero and screen as they were.
constexpr int kTeleportTries = 1000;
constexpr int kLevelsGiven = 9;
constexpr int kTwoHandedSword = 6;
constexpr int kPlateMail = 7;
constexpr int32_t kPlateMailValue = -5;
constexpr int32_t kWizardCharges = 10000;
constexpr int kBlessSpread = 3;
constexpr int kRingBonusSpread = 2;

// The number of kinds of a class; 0 for a class the game does not make.
int kinds_of_class(int cls) {
  // The result is the exclusive upper bound for a kind index: food has 2, so kinds 0 and 1 pass.
  // An unknown class gives 0, which makes create_item_interactive turn down whatever kind was
  // typed.
  switch (cls) {
    case kPotion:
      return kPotionKinds;
    case kScroll:
      return kScrollKinds;
    case kFood:
      return 2;
    case kWeapon:
      return kWeaponKinds;
    case kArmour:
      return kArmourKinds;
    case kRing:
      return kRingKinds;
    case kStick:
      return kStickKinds;
    case kAmulet:
      return 1;
    default:
      return 0;
  }
}

// Returns the raw key. The callers look for '-' and '+', so another key counts as no blessing, and
// for a ring '+' has the same effect as 'n'.
int ask_blessing() {
  show_message("Blessing? (+,-,n)");
  int key = read_key_or_quit(hero_view);
  message_column = 0;
  return key;
}

// Nine experience levels, a sword in hand and plate mail on.
void arm_hero() {
  for (int i = 0; i < kLevelsGiven; i++) {
    int32_t threshold = level_threshold(hero.stats.level);
    if (threshold == 0) break;  // the last level has no threshold to pass
    // One point past the threshold of the present level; the update must follow within the same
    // pass, because the next pass reads the threshold of the level just reached.
    hero.stats.exp = threshold + 1;
    update_experience_level();
  }
  ListNode *sword = new_item_node(kWeapon, kTwoHandedSword);
  auto *blade = static_cast<ItemRec *>(sword->data);
  set_weapon_stats(blade, kTwoHandedSword);
  // Set after set_weapon_stats so that the +1 bonuses stand whatever that call writes.
  blade->hit_bonus = blade->dmg_bonus = 1;
  add_item_to_pack(sword, true);
  cur_weapon = blade;
  ListNode *plate = new_item_node(kArmour, kPlateMail);
  auto *mail = static_cast<ItemRec *>(plate->data);
  // Lower armour values protect better, so a negative one is better than any positive base.
  mail->value = kPlateMailValue;
  mail->flags = IF_KNOWN;
  add_item_to_pack(plate, true);
  cur_armour = mail;
}

void change_depth(int step) {
  // Going up from depth 1 does nothing. Otherwise depth changes before build_level runs, so the
  // level is built under its new number.
  if (depth + step < 1) return;
  depth += step;
  build_level();
}

// The index of the room holding `pos`, or -1.
int room_index_at(GridPos pos) {
  const RoomRec *room = find_room_at(pos);
  // The pointer difference is an index because the record is an element of rooms: the third room
  // gives 2.
  return room != nullptr ? static_cast<int>(room - rooms) : -1;
}

// A random floor square of a random room, or after the tries the first floor
// square of any room; false when there is none.
bool find_landing(GridPos *spot, int *room_index) {
  for (int i = 0; i < kTeleportTries; i++) {
    int r = pick_random_room();
    *spot = pick_room_square(rooms[r]);
    *room_index = r;
    // Both outputs are overwritten on each try, so they mean something to the caller only after a
    // true result.
    if (char_at(spot->y, spot->x) == '.') return true;
  }
  // The random tries can miss a lone free square, so a full scan settles whether one exists before
  // false is returned.
  for (int r = 0; r < kRoomCount; r++) {
    const RoomRec &room = rooms[r];
    if (room.flags & RF_GONE) continue;
    // The bounds leave out the outermost rows and columns of the room: with pos.y 3 and size.y 5,
    // y runs from 4 to 6.
    for (int y = room.pos.y + 1; y < room.pos.y + room.size.y - 1; y++)
      for (int x = room.pos.x + 1; x < room.pos.x + room.size.x - 1; x++)
        if (char_at(y, x) == '.') {
          *spot = GridPos{x, y};
          *room_index = r;
          return true;
        }
  }
  return false;
}

}  // namespace

void run_wizard_command(int key) {
  switch (key) {
    case ctrl_key('A'):
      show_message("%d things in your pack", inpack);
      break;
    case ctrl_key('C'):
      reveal_all_passages();
      break;
    case ctrl_key('D'):
      change_depth(1);
      break;
    case ctrl_key('E'):
      show_message("food left: %d", food_left);
      break;
    case ctrl_key('F'):
      hold_window_until_space(stdscr, "--More (level map)--");
      break;
    case ctrl_key('H'):
      arm_hero();
      break;
    case ctrl_key('I'):
      list_pack_items(level_items, 0);
      break;
    case ctrl_key('N'):
      // A stick keeps its charges in value. When no stick is chosen the node is null and nothing
      // changes.
      if (ListNode *node = choose_pack_item("charge", kStick))
        static_cast<ItemRec *>(node->data)->value = kWizardCharges;
      break;
    case ctrl_key('T'):
      teleport_hero();
      break;
    case ctrl_key('U'):
      change_depth(-1);
      break;
    case ctrl_key('W'):
      identify_pack_item();
      break;
    case ctrl_key('X'):
      hold_window_until_space(monster_window, "--More (monsters)--");
      break;
    case '@':
      show_message("@ %d,%d", hero.pos.y, hero.pos.x);
      break;
    case 'C':
      create_item_interactive();
      break;
    default:
      break;
  }
}

void reveal_all_passages() {
  // Row 0 and the last two rows are left out: with 24 lines the loop covers rows 1 to 21.
  for (int y = 1; y <= LINES - 3; y++)
    for (int x = 0; x < COLS; x++) {
      int c = level_char_at(y, x);
      // Only the view is written, not the level, so a secret door appears as '&' and still is one.
      if (c == '#' || c == '&' || c == '+') mvwaddch(hero_view, y, x, static_cast<chtype>(c));
    }
}

void create_item_interactive() {
  show_message("Type of item: ");
  int cls = read_key_or_quit(hero_view);
  message_column = 0;
  show_message("Which %c do you want? (0-f)", cls);
  int key = read_key_or_quit(hero_view);
  // '0' to '9' give 0 to 9 and 'a' to 'f' give 10 to 15. A capital falls below zero, 'A' giving
  // -22, and is refused by the next check.
  int kind = isdigit(key) ? key - '0' : key - 'a' + 10;
  message_column = 0;
  // Checked before new_item_node, so a refused answer leaves no record behind.
  if (kind < 0 || kind >= kinds_of_class(cls)) return;
  ListNode *node = new_item_node(cls, kind);
  auto *item = static_cast<ItemRec *>(node->data);
  if (cls == kWeapon || cls == kArmour) {
    int blessing = ask_blessing();
    if (cls == kWeapon) {
      set_weapon_stats(item, kind);
    } else {
      item->value = armour_kind_table[kind].base;
    }
    if (blessing == '-') {
      item->flags |= IF_CURSED;
      // The change is 1 to 3. A curse lowers a weapon's hit bonus but raises an armour's value: a
      // base of 3 with a change of 2 becomes 5 when cursed and 1 when blessed.
      int change = random_below(kBlessSpread) + 1;
      if (cls == kWeapon)
        item->hit_bonus -= change;
      else
        item->value += change;
    } else if (blessing == '+') {
      int change = random_below(kBlessSpread) + 1;
      if (cls == kWeapon)
        item->hit_bonus += change;
      else
        item->value -= change;
    }
  } else if (cls == kRing) {
    // These four kinds carry a number and need the question; other rings keep the value
    // new_item_node gave them.
    if (kind == kRingProtection || kind == kRingAddStrength || kind == kRingDexterity ||
        kind == kRingIncreaseDamage) {
      if (ask_blessing() == '-') {
        item->value = -1;
        item->flags |= IF_CURSED;
      } else {
        // Gives +1 or +2 for an answer other than '-'.
        item->value = random_below(kRingBonusSpread) + 1;
      }
    }
  } else if (cls == kStick) {
    prepare_new_stick(item);
  }
  add_item_to_pack(node, false);
}

void identify_pack_item() {
  ListNode *node = choose_pack_item("identify", 0);
  if (node == nullptr) return;
  auto *item = static_cast<ItemRec *>(node->data);
  KindNames names{};
  switch (item->cls) {
    case kPotion:
    case kScroll:
      // Potions and scrolls are known by kind, through pointers into the kind's own entry. The
      // player's guess is freed and set to null, so it can't be freed twice.
      if (kind_names_of(item->cls, item->kind, &names)) {
        *names.known = true;
        free(*names.guess);
        *names.guess = nullptr;
      }
      break;
    case kWeapon:
    case kArmour:
      // Knowledge of weapons and armour belongs to the single item, so others of the same kind
      // stay unidentified.
      item->flags |= IF_KNOWN;
      break;
    case kStick:
    case kRing:
      // Sticks and rings need both marks: the kind becomes known, and so does this item's own
      // value.
      if (kind_names_of(item->cls, item->kind, &names)) {
        *names.known = true;
        free(*names.guess);
        *names.guess = nullptr;
      }
      item->flags |= IF_KNOWN;
      break;
    default:
      break;
  }
  // Described last, so that the text reflects what was just learned.
  show_message("%s", describe_item(item, false));
}

int teleport_hero() {
  GridPos spot{};
  int room = -1;
  if (!find_landing(&spot, &room)) return room_index_at(hero.pos);
  // Puts back what lies under the hero while hero.pos still holds the old square; otherwise a
  // second '@' would stay on the view.
  mvwaddch(hero_view, hero.pos.y, hero.pos.x, static_cast<chtype>(level_char_at(hero.pos.y, hero.pos.x)));
  GridPos old = hero.pos;
  hero.pos = spot;
  reveal_room_at(old);
  reveal_room_at(hero.pos);
  // Drawn after both rooms are revealed, so their redrawing can't cover the '@'.
  mvwaddch(hero_view, hero.pos.y, hero.pos.x, '@');
  // Teleporting breaks a fungus's hold. The damage text of each 'F' on the level is reset too, or
  // the strength built up by the old grip would stay in it.
  if (hero.flags & CF_HELD) {
    hero.flags &= ~CF_HELD;
    fungus_grip = 0;
    for (ListNode *node = level_monsters; node != nullptr; node = node->next) {
      auto *monster = static_cast<CreatureRec *>(node->data);
      if (monster->letter == 'F') snprintf(monster->stats.damage, sizeof monster->stats.damage, "%s", "000d0");
    }
  }
  count = 0;
  hero_running = false;
  // Keys typed ahead were meant for the old place and are thrown away.
  flushinp();
  return room;
}
