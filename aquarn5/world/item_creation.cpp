// Item records: making random items and items of a chosen kind.
// Placeholders until this part of the game is built: the items made are
// plain food, and every kind is a "thing" worth 10.
#include <item_creation.h>
#include <kinds.h>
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

int32_t pick_kind_of_class(int32_t /*class_char*/) { return 0; }
int32_t pick_armour_kind(int32_t /*roll*/) { return 0; }
const char *item_kind_name(int32_t /*class_char*/, int32_t /*kind*/) { return "thing"; }
int32_t item_kind_worth(int32_t /*class_char*/, int32_t /*kind*/) { return 10; }
int32_t item_kind_bless_chance(int32_t /*class_char*/, int32_t /*kind*/) { return 0; }
bool weapon_made_in_bunches(int32_t kind) {
  return kind >= 0 && kind < kWeaponKinds && (weapon_kind_table[kind].flags & IF_BUNCHES) != 0;
}
const char *describe_item(const ItemRec * /*item*/, bool /*with_count*/) { return "a thing"; }
const char *get_weapon_word(const ItemRec *item) {
  if (item->class_char == kWeaponClass && item->kind_index >= 0 && item->kind_index < kWeaponKinds)
    return weapon_kind_table[item->kind_index].name;
  return "weapon";
}
