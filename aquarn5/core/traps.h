// Traps and shimmering pools. find_trap_at is compiled from aquarn7's
// traps_shared.cpp and is_trap_char from its map_helpers_shared.cpp, against
// this header.
#pragma once

#include <records.h>

#include <cstdint>

// Shared: whether the map character is a trap: "$", ">", "`", "{", "}", "~",
// and the pool and the maze entrance below ground.
bool is_trap_char(int ch);
// Shared: the first trap of the table at the square, or null (in wizard mode
// with a message).
TrapRec *find_trap_at(int32_t y, int32_t x);

// Placeholders until the traps are built.
// The "D" command.
void dip_in_pool();
// The "^" command.
void plant_trap(CreatureRec *creature, int32_t y, int32_t x);
// The creature steps on the trap at the position; the trap's character, or
// 0 when nothing happened.
int spring_trap(CreatureRec *creature, GridPos position);
