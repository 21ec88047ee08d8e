// Rings. Not built yet: the worn rings' values are summed plainly.
#include <equipment.h>
#include <rings.h>

// Not yet built: the plain sum of the worn rings' values for the kind.
int32_t sum_ring_bonus(int32_t kind) {
  int32_t sum = 0;
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->kind_index == kind) sum += ring->value;
  return sum;
}
