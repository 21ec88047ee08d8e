// The acquirement scroll's item menu with the wizard's extra choices, the
// monster menu, and the hero's teleport.
#include <chance.h>
#include <curses.h>
#include <daemons.h>
#include <game_state.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <lists.h>
#include <map_helpers.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <records.h>
#include <rooms.h>
#include <signals.h>
#include <squares.h>
#include <sticks.h>
#include <throwing.h>
#include <timers.h>
#include <turn_state.h>
#include <windows.h>
#include <wizard.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr int32_t kListLines = 13;        // kinds per column of the kind menu
constexpr int32_t kLastKind = 120;        // the last monster row offered
constexpr size_t kNumberSize = 40;        // the monster menu's answer
constexpr int32_t kTeleportPicks = 1000;  // random picks before the scan
constexpr int32_t kBookOfSkills = 21;

// A class of the item menu: its key, its row of item_class_table, its kind
// table (null for weapons, named by the weapon table) and the player's
// knowledge of its kinds: a new magic item becomes known and may be blessed.
struct MenuClass {
  char key;
  int32_t class_row;
  const ItemKind *kinds;
  int32_t kind_count;
  bool *known;
};

constexpr MenuClass kMenuClasses[] = {
    {kPotionClass, kClassPotion, potion_kind_table, kPotionKinds, potion_known},
    {kScrollClass, kClassScroll, scroll_kind_table, kScrollKinds, scroll_known},
    {kWeaponClass, kClassWeapon, nullptr, kWeaponKinds, nullptr},
    {kArmourClass, kClassArmour, nullptr, kArmourKinds, nullptr},
    {kRingClass, kClassRing, ring_kind_table, kRingKinds, ring_known},
    {kStickClass, kClassStick, stick_kind_table, kStickKinds, stick_known},
    {kMiscClass, kClassMiscMagic, misc_magic_kind_table, kMiscMagicKinds, misc_known},
    {kRelicClass, kClassRelic, relic_kind_table, kRelicKinds, nullptr},
};
constexpr int32_t kMostKinds = 26;  // letters "a" to "z"
static_assert(
    [] {
      for (const MenuClass &menu : kMenuClasses)
        if (menu.kind_count > kMostKinds) return false;
      return true;
    }(),
    "every class's kinds have letters");

const char *class_name(const MenuClass &menu) { return item_class_table[menu.class_row].name; }
int32_t class_weight(int32_t class_row) { return item_class_table[class_row].worth; }

// The menu class of a key; null for food, "m" and a key the player may not
// choose.
const MenuClass *find_menu_class(int key) {
  if (key == kRelicClass && !wizard) return nullptr;
  for (const MenuClass &menu : kMenuClasses)
    if (menu.key == key) return &menu;
  return nullptr;
}

// Puts the map back on the next refresh, the menu gone.
void restore_view() {
  clearok(view_window, TRUE);
  touchwin(view_window);
}

void print_class_menu() {
  werase(overlay_window);
  wprintw(overlay_window, "Item\t\t\tKey\n\n");
  wprintw(overlay_window, "%s\t\t\t%c\n%s\t\t\t%c\n", "ring", '=', "stick", '/');
  wprintw(overlay_window, "%s\t\t\t%c\n%s\t\t\t%c\n", "potion", '!', "scroll", '?');
  wprintw(overlay_window, "%s\t\t\t%c\n%s\t\t\t%c\n", "armor", ']', "weapon", ')');
  wprintw(overlay_window, "%s\t%c\n", "miscellaneous magic", ';');
  wprintw(overlay_window, "%s\t\t\t%c\n", "food", ':');
  if (wizard) {
    wprintw(overlay_window, "%s\t\t%c\n", "artifact", ',');
    waddstr(overlay_window, "monster\t\t\tm");
  }
  waddstr(overlay_window, "\n\nWhat do you want to create? ");
  wrefresh(overlay_window);
}

const char *kind_name(const MenuClass &menu, int32_t kind) {
  if (menu.key == kArmourClass) return armour_kind_table[kind].name;
  if (menu.kinds == nullptr) return item_kind_name(menu.key, kind);
  return menu.kinds[kind].name;
}

void list_class_kinds(const MenuClass &menu) {
  werase(overlay_window);
  for (int32_t kind = 0; kind < menu.kind_count; ++kind) {
    const int32_t col = kind < kListLines ? 0 : COLS / 2;
    mvwprintw(overlay_window, kind % kListLines, col, "%c) %s", 'a' + kind, kind_name(menu, kind));
  }
  mvwprintw(overlay_window, LINES - 1, 0, "Which %s? ", class_name(menu));
  wrefresh(overlay_window);
}

// The book of skills serves the hero's class, or for the wizard asking a
// blessing any of them.
int32_t book_class(int32_t m) {
  return wizard && m != 0 ? next_random() % kClassCount : hero.class_index;
}

// Gives a new item of the menu its class's values for blessing m.
void fill_made_item(ItemRec *item, const MenuClass &menu, int32_t m) {
  const int32_t kind = item->kind_index;
  if (menu.known != nullptr) {
    if (m >= 2 && menu.kinds[kind].bless != 0) item->item_flags |= IF_BLESSED;
    menu.known[kind] = true;
  }
  switch (menu.key) {
    case kWeaponClass:
      set_weapon_stats(item, kind);
      item->hit_bonus += m;
      item->damage_bonus += m;
      break;
    case kArmourClass:
      item->weight = armour_kind_table[kind].weight;
      item->value = armour_kind_table[kind].base_ac - m;
      break;
    case kStickClass:
      prepare_new_stick(item);
      break;
    case kMiscClass:
      item->value = kind == kBookOfSkills ? book_class(m) : made_misc_value(kind, m);
      item->weight = class_weight(menu.class_row);
      break;
    case kRingClass:
      item->value = ring_takes_bonus(kind) ? m + 1 : 0;
      item->weight = class_weight(menu.class_row);
      break;
    default:  // potions, scrolls and relics
      item->weight = class_weight(menu.class_row);
      break;
  }
}

// A new item of the class and kind, zeroed but for those and a count of 1.
ListNode *new_plain_item(int32_t class_char, int32_t kind) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = class_char;
  item->kind_index = kind;
  item->count = 1;
  msg_col = 0;
  return node;
}

// Gives the made item to the hero, or lays it beside him.
void hand_over(ListNode *node) {
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->item_flags |= IF_BONUS_KNOWN;
  msg_col = 0;
  if (!add_item_to_pack(node, false, nullptr)) {
    item->pos = hero.pos;
    drop_object_near(node, true);
  }
}

// The number typed; 0 when there is none or it lies past the rows shown.
int32_t typed_number(const char *text) {
  errno = 0;
  char *end = nullptr;
  const long number = strtol(text, &end, 10);
  if (end == text || errno == ERANGE || number < 1 || number > kLastKind) return 0;
  return static_cast<int32_t>(number);
}

// A floor square for the hero: a bounded number of random rooms and squares,
// then the first floor square a scan finds, else where he stands. The
// room's index.
int32_t pick_landing(GridPos *square) {
  for (int32_t pick = 0; pick < kTeleportPicks; ++pick) {
    const int32_t room = pick_random_room();
    pick_room_square(&rooms[room], square);
    if (char_at(square->y, square->x) == '.') return room;
  }
  for (int32_t room = 0; room < kRoomCount; ++room) {
    const RoomRec &r = rooms[room];
    if (room_is_absent(r)) continue;
    for (int32_t y = r.y + 1; y < r.y + r.height - 1; ++y)
      for (int32_t x = r.x + 1; x < r.x + r.width - 1; ++x)
        if (char_at(y, x) == '.') {
          *square = GridPos{x, y};
          return room;
        }
  }
  *square = hero.pos;
  const RoomRec *here = find_room_at(&hero.pos);
  return here != nullptr ? static_cast<int32_t>(here - rooms) : 0;
}

}  // namespace

void create_item_interactive() {
  print_class_menu();
  const MenuClass *menu = nullptr;
  for (;;) {
    const int key = read_command_key(overlay_window);
    if (key == kEscape) {
      restore_view();
      return;
    }
    if (key == 'm' && wizard) {
      ask_monster_kind(true);
      return;
    }
    if (key == kFoodClass) {
      restore_view();
      hand_over(new_plain_item(kFoodClass, 0));
      return;
    }
    menu = find_menu_class(key);
    if (menu != nullptr) break;
  }

  list_class_kinds(*menu);
  int key;
  do {
    key = read_command_key(overlay_window);
    if (key == kEscape) {
      restore_view();
      show_message("");
      return;
    }
  } while (key > UCHAR_MAX || isalpha(key) == 0);
  restore_view();
  const int32_t kind = tolower(key) - 'a';
  if (kind >= menu->kind_count) {
    msg_col = 0;
    show_message("There is no such %s", class_name(*menu));
    return;
  }

  ListNode *node = new_plain_item(menu->key, kind);
  ItemRec *item = static_cast<ItemRec *>(node->data);
  const int32_t m = wizard ? ask_blessing() : next_random() % 4;
  if (m < 0) item->item_flags |= IF_CURSED;
  fill_made_item(item, *menu, m);
  hand_over(node);
}

int32_t ask_blessing() {
  show_message("Blessing? (+,-,n)");
  const int key = read_command_key(view_window);
  if (key == '+') return 2 + next_random() % 3;
  if (key == '-') return -1 - next_random() % 3;
  return 0;
}

int32_t ask_monster_kind(bool create) {
  const int32_t page = 2 * LINES - 6;
  int32_t row = 1;
  for (int32_t left = kLastKind; left > 0; left -= page) {
    const int32_t half = left < page ? (left + 1) / 2 : page / 2;
    werase(overlay_window);
    touchwin(overlay_window);
    wmove(overlay_window, 2, 0);
    for (int32_t i = 0; i < half && row <= kLastKind; ++i, ++row)
      wprintw(overlay_window, "[%d] %s\n", row, monster_kind_table[row].name);
    for (int32_t i = 0; i < half && row <= kLastKind; ++i, ++row)
      mvwprintw(overlay_window, 2 + i, COLS / 2, "[%d] %s", row, monster_kind_table[row].name);
    if (left > page) {
      mvwaddstr(overlay_window, LINES - 1, 0, "-- More --");
      wrefresh(overlay_window);
      await_key_press(overlay_window, ' ');
    }
  }
  mvwaddstr(overlay_window, 0, 0, "Which monster");
  if (create && !opt_terse) waddstr(overlay_window, " do you wish to create");
  waddstr(overlay_window, "? ");
  wrefresh(overlay_window);

  int32_t kind = 0;
  for (;;) {
    char answer[kNumberSize] = "";
    edit_text_line(answer, sizeof answer, overlay_window);
    kind = typed_number(answer);
    if (kind != 0) break;
    mvwaddstr(overlay_window, 0, 0, "Please enter a number in the displayed range -- ");
    wrefresh(overlay_window);
  }
  restore_view();
  if (create) {
    create_monster_near(&hero, kind, true);
    reveal_room_at(hero.pos);
    touchwin(view_window);
  }
  return kind;
}

int32_t teleport_hero() {
  const GridPos old = hero.pos;
  RoomRec *old_room = find_room_at(&old);
  mvwaddch(view_window, old.y, old.x, static_cast<chtype>(map_char(old.y, old.x)));

  GridPos square{};
  const int32_t room_index = pick_landing(&square);
  RoomRec *new_room = &rooms[room_index];
  hero.pos = square;
  hero.prev_pos = old;
  if (old_room != nullptr && old_room != new_room) {
    old_room->flags |= ROOM_FADING;
    reveal_room_at(old);
    old_room->flags &= ~ROOM_FADING;
  } else if (level_type == kLevelMaze) {
    reveal_room_at(old);
  }
  reveal_room_at(hero.pos);
  mvwaddch(view_window, hero.pos.y, hero.pos.x, static_cast<chtype>(hero_glyph));
  hero.prev_pos = hero.pos;
  hero_room = new_room;

  free_from_holds(&hero, monster_list, &hold_count);
  cancel_fuse(die_of_suffocation);
  repeat_count = 0;
  running = false;
  flushinp();
  return room_index;
}
