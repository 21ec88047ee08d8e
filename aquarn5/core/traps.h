// Traps and shimmering pools.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// The "D" command.
void dip_in_pool();
// The "^" command.
void plant_trap(CreatureRec *creature, int32_t y, int32_t x);
