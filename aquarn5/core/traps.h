// Traps and shimmering pools: which characters are traps (compiled from
// aquarn7's map_helpers_shared.cpp), the trap table lookup (compiled from
// aquarn7's traps_shared.cpp), springing a trap on the
// hero or a monster, dipping into a pool and setting traps.
#pragma once

#include <records.h>

#include <cstdint>

// Shared: whether a map character is a trap; the pool and the maze entrance are lake
// and terrain outdoors.
bool is_trap_char(int ch);
// Shared: the trap at a square, or null (wizard mode says so).
TrapRec *find_trap_at(int32_t y, int32_t x);
// Shared: a spent arrow of the arrow trap lands at the square.
void drop_spent_arrow(GridPos at);
// Shared: what the trapdoor, the maze entrance, the arrow or the dart trap
// does to the hero; false for another kind.
bool spring_common_trap_on_hero(const TrapRec *trap);
// What the trap at the position does to the creature; its kind, or 0 when
// nothing happened.
int spring_trap(CreatureRec *creature, GridPos position);
// Dips the item into the pool: the pool is used up and the item changes by
// its class.
void dip_item_in_pool(TrapRec *pool, ItemRec *item);
// The "D" command: dips a pack item into the pool under the hero.
void dip_in_pool();
// The "^" command: the hero sets a trap at the square.
void plant_trap(CreatureRec *creature, int32_t y, int32_t x);
// The creature steps on the trap at the position; the trap's character, or
// 0 when nothing happened.
int spring_trap(CreatureRec *creature, GridPos position);
