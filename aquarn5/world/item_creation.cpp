// Making items.
// Placeholders until this part of the game is built.
#include <item_creation.h>
#include <kinds.h>
#include <lists.h>

// Placeholder: the class, kind, count and bonuses, the blessing or curse the
// bonuses give, and an armour's base armour class; no table stats yet.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t hit_bonus,
                            int32_t damage_bonus) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = class_char;
  item->kind_index = kind;
  item->count = 1;
  item->hit_bonus = hit_bonus;
  item->damage_bonus = damage_bonus;
  if (hit_bonus > 0 || damage_bonus > 0) item->item_flags |= IF_BLESSED;
  if (hit_bonus < 0 || damage_bonus < 0) item->item_flags |= IF_CURSED;
  if (class_char == ']' && kind >= 0 && kind < kArmourKinds)
    item->value = armour_kind_table[kind].base_ac;
  return node;
}
