// The menus behind the acquirement and genocide scrolls: choosing an item to
// make, its blessing, and a monster kind from the numbered pages of the
// monster table. The wizard flag adds relics, monsters and the blessing.
#include <chance.h>
#include <curses.h>
#include <item_creation.h>
#include <item_kinds.h>
#include <lists.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <movement.h>
#include <options.h>
#include <pack.h>
#include <records.h>
#include <signals.h>
#include "windows.h"
#include <sticks.h>
#include <throwing.h>
#include <wizard.h>
#include <wizard_tools.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr int32_t kListLines = 13;  // kinds per column of the kind menu
constexpr int32_t kAbilities = 6;   // the abilities a potion of gain ability may raise
constexpr int32_t kGainAbilityPotion = 1;
constexpr int32_t kCloakOfYavel = 1;
constexpr int32_t kQuillOfTilvex = 13;
constexpr int32_t kQuillCharges = 160;
constexpr int32_t kBookSkills = 9;  // the classes a book of skills may serve
constexpr int32_t kBookOfSkills = 21;

// A class of the item menu: its key, its row of item_class_table, its kind
// table (null for weapons and armour, which list every row of their own
// tables) with its running chances, and, for the magic classes, what the
// player knows of its kinds: a new magic item becomes known, and may be blessed.
struct MenuClass {
  char key;
  int32_t class_row;
  const ItemKind *kinds;
  const int32_t *chances;
  int32_t kind_count;
  bool *known;
};

constexpr int32_t kRelicRow = kItemClasses - 1;

constexpr MenuClass kMenuClasses[] = {
    {POTION, kPotionCategory, potion_kind_table, potion_chances, kPotionKinds, potion_known},
    {SCROLL, kScrollCategory, scroll_kind_table, scroll_chances, kScrollKinds, scroll_known},
    {FOOD, kFoodCategory, food_kind_table, food_chances, kFoodKinds, nullptr},
    {WEAPON, kWeaponCategory, nullptr, nullptr, kWeaponKinds, nullptr},
    {ARMOUR, kArmourCategory, nullptr, nullptr, kArmourKinds, nullptr},
    {RING, kRingCategory, ring_kind_table, ring_chances, kRingKinds, ring_known},
    {STICK, kStickCategory, stick_kind_table, stick_chances, kStickKinds, stick_known},
    {MISC_MAGIC, kMiscMagicCategory, misc_magic_kind_table, misc_magic_chances, kMiscMagicKinds,
     misc_known},
    {RELIC, kRelicRow, relic_kind_table, relic_chances, kRelicKinds, nullptr},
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
int32_t class_weight(const MenuClass &menu) { return item_class_table[menu.class_row].worth; }

// The menu class of a key; null for a key the player may not choose.
const MenuClass *find_menu_class(int key) {
  if (key == RELIC && !wizard) return nullptr;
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
  const MenuClass &ring = *find_menu_class(RING), &stick = *find_menu_class(STICK);
  const MenuClass &potion = *find_menu_class(POTION), &scroll = *find_menu_class(SCROLL);
  const MenuClass &armour = *find_menu_class(ARMOUR), &weapon = *find_menu_class(WEAPON);
  werase(overlay_window);
  wprintw(overlay_window, "Item\t\t\tKey\n\n");
  wprintw(overlay_window, "%s\t\t\t%c\n%s\t\t\t%c\n", class_name(ring), ring.key, class_name(stick),
          stick.key);
  wprintw(overlay_window, "%s\t\t\t%c\n%s\t\t\t%c\n", class_name(potion), potion.key,
          class_name(scroll), scroll.key);
  wprintw(overlay_window, "%s\t\t\t%c\n%s\t\t\t%c\n", class_name(armour), armour.key,
          class_name(weapon), weapon.key);
  wprintw(overlay_window, "%s\t%c\n", item_class_table[kMiscMagicCategory].name, MISC_MAGIC);
  wprintw(overlay_window, "%s\t\t\t%c\n", item_class_table[kFoodCategory].name, FOOD);
  if (wizard) {
    wprintw(overlay_window, "%s\t\t%c\n", item_class_table[kRelicRow].name, RELIC);
    waddstr(overlay_window, "monster\t\t\tm");
  }
  waddstr(overlay_window, "\n\nWhat do you want to create? ");
  wrefresh(overlay_window);
}

// Whether a kind of the class is offered: weapons, armour and (for the
// wizard) every kind; else only kinds with a chance of their own.
bool kind_offered(const MenuClass &menu, int32_t kind) {
  if (menu.kinds == nullptr || wizard) return true;
  const int32_t before = kind > 0 ? menu.chances[kind - 1] : 0;
  return menu.chances[kind] != before;
}

const char *kind_name(const MenuClass &menu, int32_t kind) {
  if (menu.key == WEAPON) return weapon_kind_table[kind].name;
  if (menu.key == ARMOUR) return armour_kind_table[kind].name;
  return menu.kinds[kind].name;
}

// Lists the offered kinds of the class by letter; fills `listed` with the
// kind under each letter and returns how many there are.
int32_t list_class_kinds(const MenuClass &menu, int32_t *listed) {
  werase(overlay_window);
  int32_t n = 0;
  for (int32_t kind = 0; kind < menu.kind_count; ++kind) {
    if (!kind_offered(menu, kind)) continue;
    const int32_t col = n < kListLines ? 0 : screen_cols / 2;
    mvwprintw(overlay_window, n % kListLines, col, "%c) %s", 'a' + n, kind_name(menu, kind));
    listed[n++] = kind;
  }
  mvwprintw(overlay_window, screen_lines - 1, 0, "Which %s? ", class_name(menu));
  wrefresh(overlay_window);
  return n;
}

// The book of skills serves the hero's class, or for the wizard asking a
// blessing any of them.
int32_t book_class(int32_t b) {
  return wizard && b != 0 ? next_random() % kBookSkills : hero.class_index;
}

// Gives a new item of the menu its class's values for blessing b.
void fill_made_item(ItemRec *item, const MenuClass &menu, int32_t b) {
  const int32_t kind = item->kind_index;
  if (menu.known != nullptr) {
    if (b >= 2 && menu.kinds[kind].bless != 0) item->item_flags |= IF_BLESSED;
    menu.known[kind] = true;
  }
  switch (menu.key) {
    case POTION:
      item->weight = class_weight(menu);
      if (kind == kGainAbilityPotion) item->value = next_random() % kAbilities;
      break;
    case RING:
      item->value = ring_takes_bonus(kind) ? b + 1 : 0;
      item->weight = class_weight(menu);
      break;
    case STICK:
      prepare_new_stick(item);
      break;
    case MISC_MAGIC:
      item->value = kind == kBookOfSkills ? book_class(b) : made_misc_value(kind, b);
      item->weight = class_weight(menu);
      break;
    case WEAPON:
      set_weapon_stats(item, kind);
      item->hit_bonus += b;
      item->damage_bonus += b;
      break;
    case ARMOUR:
      item->weight = armour_kind_table[kind].weight;
      item->value = armour_kind_table[kind].base_ac - b;
      break;
    case RELIC:
      item->weight = class_weight(menu);
      if (kind == kCloakOfYavel) item->value = 1;
      if (kind == kQuillOfTilvex) item->value = kQuillCharges;
      break;
    default:  // scrolls and food
      item->weight = class_weight(menu);
      break;
  }
}

// The wizard's monster: one of the full list beside the hero.
void create_chosen_monster() {
  const int32_t kind = ask_monster_kind(true, "create");
  if (kind < 1) return;
  create_monster_near(&hero, kind, true);
  reveal_room_at(hero.pos);
}

// The number at the start of a typed line; 0 when there is none or it lies
// past every row of the monster table.
int32_t typed_number(const char *text) {
  errno = 0;
  char *end = nullptr;
  const long number = strtol(text, &end, 10);
  if (end == text || errno == ERANGE || number < 0 || number > kMonsterKinds) return 0;
  return static_cast<int32_t>(number);
}

// One row of the monster menu, with its mark: "*" in the short list for a
// kind that can no longer be made.
void print_monster_row(int32_t row, bool full_list) {
  const char mark = !full_list && monster_made[row] == 0 ? '*' : ' ';
  wprintw(overlay_window, "[%d] %c%s", row, mark, monster_kind_table[row].name);
}

}  // namespace

void create_item_interactive() {
  print_class_menu();
  const MenuClass *menu = nullptr;
  while (menu == nullptr) {
    const int key = read_command_key(overlay_window);
    if (key == kEscape) {
      restore_view();
      return;
    }
    if (key == 'm' && wizard) {
      create_chosen_monster();
      return;
    }
    menu = find_menu_class(key);
  }

  msg_col = 0;
  int32_t listed[kMostKinds];
  const int32_t count = list_class_kinds(*menu, listed);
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
  const int32_t letter = tolower(key) - 'a';
  if (letter < 0 || letter >= count) {
    msg_col = 0;
    show_message("There is no such %s", class_name(*menu));
    return;
  }

  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = menu->key;
  item->kind_index = listed[letter];
  item->count = 1;
  msg_col = 0;
  const int32_t b = wizard ? ask_blessing() : next_random() % 4;
  if (b < 0) item->item_flags |= IF_CURSED;
  fill_made_item(item, *menu, b);
  msg_col = 0;
  item->item_flags |= IF_BONUS_KNOWN;
  if (!add_item_to_pack(node, false, nullptr)) {
    item->pos = hero.pos;
    drop_object_near(node, true);
  }
}

int32_t ask_blessing() {
  show_message("Blessing? (+,-,n)");
  const int key = read_command_key(message_window);
  if (key == '+') return 2 + next_random() % 3;
  if (key == '-') return -1 - next_random() % 3;
  return 0;
}

int32_t ask_monster_kind(bool full_list, const char *verb) {
  const int32_t last = full_list ? kMonsterKinds - 1 : kLastOrdinaryKind;
  const int32_t page = 2 * screen_lines - 6;
  int32_t row = 1;
  for (int32_t left = last; left > 0; left -= page) {
    const int32_t half = left < page ? (left + 1) / 2 : page / 2;
    werase(overlay_window);
    touchwin(overlay_window);
    wmove(overlay_window, 2, 0);
    for (int32_t i = 0; i < half && row <= last; ++i, ++row) {
      print_monster_row(row, full_list);
      waddch(overlay_window, '\n');
    }
    for (int32_t i = 0; i < half && row <= last; ++i, ++row) {
      wmove(overlay_window, 2 + i, screen_cols / 2);
      print_monster_row(row, full_list);
    }
    if (left > page) {
      mvwaddstr(overlay_window, screen_lines - 1, 0, "-- More --");
      wrefresh(overlay_window);
      await_key_press(' ');
    }
  }
  mvwaddstr(overlay_window, 0, 0, "Which monster");
  if (!opt_terse) {
    waddstr(overlay_window, " do you wish to ");
    waddstr(overlay_window, verb);
  }
  waddstr(overlay_window, "? ");
  wrefresh(overlay_window);

  char answer[kOptionTextSize];
  for (;;) {
    answer[0] = '\0';
    edit_text_line(answer, overlay_window);
    const int32_t kind = typed_number(answer);
    if (kind >= 1 && kind <= last) {
      restore_view();
      return kind;
    }
    mvwaddstr(overlay_window, 0, 0, "Please enter a number in the displayed range -- ");
    wrefresh(overlay_window);
  }
}
