// Throwing, landing and the new weapon's table values. Throwing and landing
// are not built yet.
#include <curses.h>
#include <kinds.h>
#include <lists.h>
#include <random.h>
#include <throwing.h>

#include <cstdio>

int32_t next_group = 1;

// placeholder: nothing is thrown.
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

void set_weapon_stats(ItemRec *item, int32_t kind) {
  if (kind < 0 || kind >= kWeaponKinds) kind = 0;
  const WeaponKind &row = weapon_kind_table[kind];
  snprintf(item->hit_dice, sizeof item->hit_dice, "%s", row.hit_dice);
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "%s", row.thrown_dice);
  item->launcher = static_cast<char>(row.launcher);
  item->item_flags |= row.flags;
  item->weight = row.weight;
  if ((row.flags & IF_STACKS) != 0) {
    item->count = next_random() % 8 + 8;
    item->group = ++next_group;
  } else {
    item->count = 1;
  }
}
