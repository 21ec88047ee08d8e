// Ring routines shared in the same form by the advanced games. Compiled into
// each game against that game's own equipment.h and its eight ring slots.
#include <equipment.h>
#include <rings.h>

int32_t sum_ring_bonus(int32_t kind) {
  int32_t sum = 0;
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->kind_index == kind) sum += ring->value;
  return sum;
}
