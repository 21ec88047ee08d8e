// Item records: making random items and items of a chosen kind.
// Placeholders until this part of the game is built: the items made are
// plain food.
#include <items.h>
#include <lists.h>

ListNode *make_random_item(int32_t /*item_class*/) { return make_item_of_kind(':', 0, 0, 0); }

ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t /*a*/, int32_t /*b*/) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = class_char;
  item->kind_index = kind;
  item->count = 1;
  return node;
}
