// Traps and shimmering pools.
// Placeholders until this part of the game is built; is_trap_char is
// compiled from the shared map routines.
#pragma once

#include <records.h>

#include <cstdint>

// The "D" command.
void dip_in_pool();
// The "^" command.
void plant_trap(CreatureRec *creature, int32_t y, int32_t x);
// Whether the map character is a trap's.
bool is_trap_char(int ch);
// The creature steps on the trap at the position; the trap's character, or
// 0 when nothing happened.
int spring_trap(CreatureRec *creature, GridPos position);
