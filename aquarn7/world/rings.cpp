// Rings: the bonuses of the worn rings and the bonus text of ring names.
// Putting rings on and their food cost are not built yet.
#include <equipment.h>
#include <rings.h>
#include <throwing.h>

#include <cstdio>

// placeholder: the plain sum of the worn rings' values for the kind.
int32_t sum_ring_bonus(int32_t kind) {
  int32_t sum = 0;
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->kind_index == kind) sum += ring->value;
  return sum;
}

const char *format_ring_bonus(const ItemRec *ring) {
  static char text[40];
  if ((ring->item_flags & IF_BONUS_KNOWN) == 0) return "";
  switch (ring->kind_index) {
    case 0:
    case 1:
    case 7:
    case 8:
    case 10:
    case 13:
    case 14:
      snprintf(text, sizeof text, " %s", format_bonus_text(ring->value, 0));
      return text;
    case 6:
    case 11:
    case 16:
    case 17:
      return (ring->item_flags & IF_CURSED) != 0 ? " cursed" : "";
    default:
      return "";
  }
}

// Not yet built: no ring burns extra food.
int32_t compute_ring_food_cost(int32_t) { return 0; }
