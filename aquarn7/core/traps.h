// Traps and shimmering pools: which characters are traps, the trap table
// lookup, springing, planting and dipping.
#pragma once

#include <records.h>

#include <cstdint>

extern bool trap_moved_hero;  // a trap or pool has moved the hero

// Shared: whether a map character is a trap (a lake outdoors is not).
bool is_trap_char(int ch);
// What finding a trap of the kind says ("" for a character that is none).
const char *name_trap_kind(int kind);
// Shared: the trap at a square, or null (wizard mode says so).
TrapRec *find_trap_at(int32_t y, int32_t x);
// Shared: a spent arrow of the arrow trap lands at the square.
void drop_spent_arrow(GridPos at);
// Shared: what the trapdoor, the maze entrance, the arrow or the dart trap
// does to the hero; false for another kind.
bool spring_common_trap_on_hero(const TrapRec *trap);
// The name of a trap kind, short with the terse option; "" for no trap.
const char *name_trap_kind(int ch);
// What the trap at the position does to the creature; its kind, or 0 when
// nothing happened.
int spring_trap(CreatureRec *creature, GridPos position);
// "^": a thief or assassin chooses a trap, then sets it at the square.
void plant_trap(CreatureRec *creature, int32_t y, int32_t x);
// "D": an item is chosen, then dipped into the pool under the hero.
void dip_in_pool();
