// Traps and shimmering pools: which characters are traps, the trap table
// lookup, springing, planting and dipping.
#pragma once

#include <records.h>

#include <cstdint>

extern bool trap_moved_hero;  // a trap or pool has moved the hero

bool is_trap_char(int ch);
// What finding a trap of the kind says ("" for a character that is none).
const char *name_trap_kind(int kind);
TrapRec *find_trap_at(int32_t y, int32_t x);
int spring_trap(CreatureRec *creature, GridPos position);
void plant_trap(CreatureRec *creature, int32_t y, int32_t x);
void dip_in_pool();
