// Traps and shimmering pools.
// Placeholders until this part of the game is built.
#include <traps.h>

void dip_in_pool() {}
void plant_trap(CreatureRec* /*creature*/, int32_t /*y*/, int32_t /*x*/) {}

int spring_trap(CreatureRec* /*creature*/, GridPos /*position*/) { return 0; }
