// Throwing items.
// Placeholders until this part of the game is built; find_free_spot is a
// plain stand-in.
#include <curses.h>
#include <game_state.h>
#include <levels.h>
#include <lists.h>
#include <throwing.h>
#include <windows.h>

#include <cstring>

// Plain stand-in: the kind only, one of it.
void set_weapon_stats(ItemRec *item, int32_t kind) {
  item->kind_index = kind;
  item->count = 1;
}

// Plain stand-in: the item is laid where it is and linked into the level's items.
ListNode *drop_object_near(ListNode *node, bool /*announce*/) {
  const ItemRec *item = static_cast<const ItemRec *>(node->data);
  link_node_front(level_items, node);
  mvaddch(item->pos.y, item->pos.x, static_cast<chtype>(item->class_char));
  return node;
}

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
