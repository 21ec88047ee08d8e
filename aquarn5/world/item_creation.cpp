// Making items.
// Placeholders until this part of the game is built: items have their class,
// kind and count only; a random item is a ration of food.
#include <game_state.h>
#include <item_creation.h>
#include <lists.h>
#include <random.h>

ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t hit_bonus,
                            int32_t damage_bonus) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = class_char;
  item->kind_index = kind;
  item->hit_bonus = hit_bonus;
  item->damage_bonus = damage_bonus;
  item->count = class_char == '*' ? 2 + random_below(10 * depth + 50) : 1;
  return node;
}

ListNode *make_random_item(int32_t /*class_char*/) { return make_item_of_kind(':', 0, 0, 0); }
