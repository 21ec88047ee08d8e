// Throwing items.
// Placeholders until this part of the game is built.
#include <curses.h>
#include <lists.h>
#include <throwing.h>

void set_weapon_stats(ItemRec *item, int32_t /*kind*/) { item->count = 1; }

// Lays the item where it is.
ListNode *drop_object_near(ListNode *node, bool /*announce*/) {
  const ItemRec *item = static_cast<const ItemRec *>(node->data);
  link_node_front(level_items, node);
  mvaddch(item->pos.y, item->pos.x, static_cast<chtype>(item->class_char));
  return node;
}

void throw_command(int32_t /*dy*/, int32_t /*dx*/, ListNode * /*item*/, CreatureRec * /*thrower*/) {
}
