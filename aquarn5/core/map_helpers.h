// Map rules compiled from aquarn7's map_helpers_shared.cpp against this
// header: the diagonal-step rule and the wall a secret door shows.
#pragma once

#include <helpers.h>
#include <records.h>

#include <cstdint>

// Shared: a diagonal step is refused when exactly one of its two corner
// squares can be stepped onto.
bool check_diagonal_step(GridPos from, GridPos to, const CreatureRec *creature);
// Shared: the wall character a secret door shows: "-" on its room's top or
// bottom line, else "|".
int choose_wall_char(int32_t y, int32_t x);
