// Rings.
#include <rings.h>
#include <world.h>

bool wears_ring(int kind) {
  for (const EntityRec *ring : current_rings)
    if (ring != nullptr && ring->o.kind == kind) return true;
  return false;
}

int ring_sum(int kind) {
  int sum = 0;
  for (const EntityRec *ring : current_rings)
    if (ring != nullptr && ring->o.kind == kind) sum += ring->o.armour_value;
  return sum;
}

// Placeholder until rings: nothing is put on.
void put_on_ring() {}

// Placeholder until rings: nothing is taken off.
void remove_ring() {}

// Placeholder until rings: rings cost no food.
int compute_ring_food_cost(int) { return 0; }
