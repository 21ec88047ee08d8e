// Item records: making random items and items of a chosen kind.
// Placeholders until this part of the game is built: the items made are
// plain food, and every kind is a "thing" worth 10.
#include <game_state.h>
#include <item_creation.h>
#include <kinds.h>
#include <lists.h>
#include <random.h>
#include <throwing.h>

ListNode *make_random_item(int32_t /*item_class*/) { return make_item_of_kind(':', 0, 0, 0); }

// Placeholder: the class, kind, count and bonuses, the blessing or curse the
// bonuses give, an armour's base armour class and a heap of gold's amount
// for the depth, a weapon's fields from the weapon table; no other table
// stats yet.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t hit_bonus,
                            int32_t damage_bonus) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = class_char;
  item->kind_index = kind;
  item->count = class_char == '*' ? 2 + random_below(10 * depth + 50) : 1;
  item->hit_bonus = hit_bonus;
  item->damage_bonus = damage_bonus;
  if (hit_bonus > 0 || damage_bonus > 0) item->item_flags |= IF_BLESSED;
  if (hit_bonus < 0 || damage_bonus < 0) item->item_flags |= IF_CURSED;
  if (class_char == ']' && kind >= 0 && kind < kArmourKinds)
    item->value = armour_kind_table[kind].base_ac;
  if (class_char == kWeaponClass && kind >= 0 && kind < kWeaponKinds) set_weapon_stats(item, kind);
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
const char *get_weapon_word(const ItemRec *item) {
  if (item->class_char == kWeaponClass && item->kind_index >= 0 && item->kind_index < kWeaponKinds)
    return weapon_kind_table[item->kind_index].name;
  return "weapon";
}
