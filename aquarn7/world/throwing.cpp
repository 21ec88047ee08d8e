// Throwing, landing and weapon values. Not built yet: nothing is thrown, an
// item lands on its own square, and a weapon keeps the values it was made with.
#include <curses.h>
#include <lists.h>
#include <throwing.h>

// Not yet built: nothing is thrown.
void throw_command(int32_t, int32_t, ListNode *, CreatureRec *) {}

// Not yet built: the item does not move from the thrower's square.
void fly_thrown_object(ItemRec *item, int32_t, int32_t, CreatureRec *thrower) {
  item->pos = thrower->pos;
}

// Not yet built: nothing is struck.
bool strike_with_missile(int32_t, int32_t, ItemRec *, CreatureRec *) { return false; }

// Not yet built: the item joins the level on its own square, drawn there on
// floor or passage.
ListNode *drop_object_near(ListNode *node, bool) {
  ItemRec *item = static_cast<ItemRec *>(node->data);
  link_node_front(level_items, node);
  const chtype under = mvinch(item->pos.y, item->pos.x) & A_CHARTEXT;
  if (under == '.' || under == '#')
    mvaddch(item->pos.y, item->pos.x, static_cast<chtype>(item->class_char));
  return node;
}

// Not yet built: the weapon keeps the values it was made with.
void set_weapon_stats(ItemRec *, int32_t) {}
