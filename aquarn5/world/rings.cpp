// Rings.
// Placeholders until this part of the game is built.
#include <rings.h>

int32_t compute_ring_food_cost(int32_t /*slot*/) { return 0; }
