// Traps and shimmering pools: springing, planting and dipping (which
// characters are traps, the table lookup and the common traps on the hero are
// the advanced games' shared ones).
#pragma once

#include <advanced/traps.h>
#include <records.h>

#include <cstdint>

extern bool trap_moved_hero;  // a trap or pool has moved the hero

// What finding a trap of the kind says ("" for a character that is none).
const char *name_trap_kind(int kind);
// The name of a trap kind, short with the terse option; "" for no trap.
const char *name_trap_kind(int ch);
// What the trap at the position does to the creature; its kind, or 0 when
// nothing happened.
int spring_trap(CreatureRec *creature, GridPos position);
// "^": a thief or assassin chooses a trap, then sets it at the square.
void plant_trap(CreatureRec *creature, int32_t y, int32_t x);
// "D": an item is chosen, then dipped into the pool under the hero.
void dip_in_pool();
