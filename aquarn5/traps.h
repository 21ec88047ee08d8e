// Traps and shimmering pools: springing a trap on the hero or a monster,
// dipping into a pool, setting traps and the text of a found trap (which characters are traps, the
// table lookup and the common traps on the hero are the advanced games'
// shared ones).
#pragma once

#include <advanced/traps.h>
#include <records.h>

#include <cstdint>

// The creature steps on the trap at the position and meets what it does; the
// trap's kind (its character), or 0 when nothing happened.
int spring_trap(CreatureRec *creature, GridPos position);
// Dips the item into the pool: the pool is used up and the item changes by
// its class.
void dip_item_in_pool(TrapRec *pool, ItemRec *item);
// The "D" command: dips a pack item into the pool under the hero.
void dip_in_pool();
// The "^" command: the hero sets a trap at the square.
void plant_trap(CreatureRec *creature, int32_t y, int32_t x);
// What finding the trap says; null for a character that is no trap.
const char *name_trap_kind(int ch);
