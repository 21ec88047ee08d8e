// Throwing items.
// Placeholders until this part of the game is built; find_free_spot is a
// plain stand-in.
#include <curses.h>
#include <game_state.h>
#include <helpers.h>
#include <lists.h>
#include <throwing.h>
#include <windows.h>

#include <cstring>

void throw_command(int32_t /*dy*/, int32_t /*dx*/, ListNode * /*item*/, CreatureRec * /*thrower*/) {
}

// Plain stand-in: the squares around the position, nearest first, in line
// order.
const GridPos *find_free_spot(const GridPos *position, int32_t reach) {
  static GridPos spot;
  for (int32_t i = 1; i <= reach; ++i) {
    for (int32_t y = position->y - i; y <= position->y + i; y += i) {
      for (int32_t x = position->x - i; x <= position->x + i; x += i) {
        spot = GridPos{x, y};
        if (spot == *position || spot == hero.pos || x < 0 || x >= COLS || y < 1 ||
            y > screen_lines - 3)
          continue;
        const int ch = char_at(y, x);
        if (ch == '.' || ch == '#' ||
            (level_type != kLevelTradingPost && ch != 0 && strchr("!)*/:;=?]", ch) != nullptr))
          return &spot;
      }
    }
  }
  return nullptr;
}

void fly_thrown_object(ItemRec *item, int32_t /*dy*/, int32_t /*dx*/, CreatureRec *thrower) {
  item->pos = thrower->pos;
}
bool strike_with_missile(int32_t /*y*/, int32_t /*x*/, ItemRec * /*item*/,
                         CreatureRec * /*thrower*/) {
  return false;
}
bool is_item_in_use(const ItemRec *item) {
  if (item == wielded_weapon || item == worn_armour) return true;
  for (const ItemRec *ring : worn_rings)
    if (ring == item) return true;
  for (const ItemRec *worn : worn_misc)
    if (worn == item) return true;
  if (item->class_char != ',' || item->kind_index < 0 || item->kind_index >= kRelicKinds)
    return false;
  switch (item->kind_index) {
    case 0:  // the daggers, cloak, ankh and amulet
    case 1:
    case 2:
    case 6:
    case 9:  // the morning star and flail
    case 10:
      return relic_in_use[item->kind_index] != 0;
    default:
      return false;
  }
}
void set_weapon_stats(ItemRec *item, int32_t kind) { item->kind_index = kind; }
// Plain stand-in: the item is linked into the level's items where it is.
ListNode *drop_object_near(ListNode *node, bool /*report*/) {
  link_node_front(level_items, node);
  return node;
}
