// Item creation. Not built yet: items have no table figures, and every random
// item is a food ration.
#include <item_creation.h>
#include <lists.h>
#include <random.h>
#include <rooms.h>

#include <cstdio>

int32_t levels_without_food;
int32_t food_this_level;

// Not yet built: every kind has the unarmoured class.
int32_t armour_kind_base_ac(int32_t) { return 10; }

// Not yet built: every kind strikes at speed 1.
int32_t weapon_kind_speed(int32_t) { return 1; }

// Not yet built: an item of the class and kind with no table stats; gold gets
// its amount.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t, int32_t) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = class_char;
  item->kind_index = kind;
  item->count = 1;
  snprintf(item->hit_dice, sizeof item->hit_dice, "%s", "0d0");
  snprintf(item->thrown_dice, sizeof item->thrown_dice, "%s", "0d0");
  if (class_char == GOLD) item->count = 2 + next_random() % (10 * depth + 50);
  return node;
}

// Not yet built: every random item is a food ration.
ListNode *make_random_item(int32_t, bool) {
  ListNode *node = make_item_of_kind(FOOD, 0, 0, 0);
  static_cast<ItemRec *>(node->data)->weight = 20;
  return node;
}
