// Maze levels: one-square corridors carved over the whole map, where the
// hero sees only along the corridor he stands in. Every game that compiles
// the shared sight routine has a header of this name.
#pragma once

#include <cstdint>

// Whether the hero, from his position, sees the square along the corridors.
bool can_see_in_maze(int32_t y, int32_t x);
// Builds a maze level.
void make_maze_level();
