// Rings.
#include <rings.h>

// Placeholder until rings: nothing is put on.
void put_on_ring() {}

// Placeholder until rings: nothing is taken off.
void remove_ring() {}

// Placeholder until rings: rings cost no food.
int compute_ring_food_cost(int) { return 0; }
