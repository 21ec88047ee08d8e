// Map rules compiled from the shared map routines: the diagonal step rule
// and the wall character of a room's edge.
#pragma once

#include <helpers.h>
#include <records.h>

#include <cstdint>

// True when the step stays on a line or column, or when both corner squares
// between the two allow a step or both refuse it.
bool check_diagonal_step(GridPos from, GridPos to, const CreatureRec *creature);
// "-" on a room's top or bottom wall, "|" otherwise.
int choose_wall_char(int32_t y, int32_t x);
