// The weight of a pack entry, over each game's armour table (item_kinds.h).
#include <advanced/encumbrance.h>
#include <item_kinds.h>
#include <records.h>

#include <cstdint>

int32_t weigh_item(const ItemRec *item) {
  int64_t weight = item->weight;
  if (item->class_char == WEAPON && item->hit_bonus + item->damage_bonus > 0) {
    weight /= 2;
  } else if (item->class_char == ARMOUR && item->kind_index >= 0 &&
             item->kind_index < kArmourKinds) {
    // Each point of armour better than the kind's own makes it a tenth lighter.
    weight = weight * (item->value - armour_kind_table[item->kind_index].base_ac + 10) / 10;
    if (weight < 0) weight = 0;
  }
  if ((item->item_flags & IF_CURSED) != 0) weight += weight / 5;
  weight *= item->count;
  if (weight > INT32_MAX) return INT32_MAX;
  if (weight < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(weight);
}
