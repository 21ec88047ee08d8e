// Maze levels: one-square corridors over the whole map, where the hero sees
// only along the corridor he stands in. The carving, painting and sight are
// compiled from aquarn7's mazes_shared.cpp against this header.
#pragma once

#include <cstdint>

// Builds a maze level: the maze, its gold, its food and its monsters.
void make_maze_level();
// Shared: whether the hero, from his position, sees the square along the corridors.
bool can_see_in_maze(int32_t y, int32_t x);
// Shared: carves a perfect maze over the map and draws it on the standard screen.
void carve_maze();
// Shared: carves on from cell (i, j); the number of other unvisited neighbours it had.
int32_t carve_maze_cell(int32_t i, int32_t j);
// Shared: draws the carving grid on the standard screen.
void paint_maze_cells();
// Shared: makes room 0 the frame of the whole map (the other rooms absent),
// carves the maze, and lays its gold, of (base + rand() % spread) times an
// ordinary heap, and one food.
void build_maze_map(int32_t gold_base, int32_t gold_spread);
