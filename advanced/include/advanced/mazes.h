// The map of a maze level: one-square corridors carved over the whole map,
// where the hero sees only along the corridor he stands in.
#pragma once

#include <cstdint>

// Whether the hero, from his position, sees the square along the corridors.
bool can_see_in_maze(int32_t y, int32_t x);
// Carves a perfect maze over the map and draws it on the standard screen.
void carve_maze();
// Carves on from cell (i, j); the number of other unvisited neighbours it had.
int32_t carve_maze_cell(int32_t i, int32_t j);
// Draws the carving grid on the standard screen.
void paint_maze_cells();
// Makes room 0 the frame of the whole map (the other rooms absent), carves
// the maze, and lays its gold, of (base + rand() % spread) times an ordinary
// heap, and one food.
void build_maze_map(int32_t gold_base, int32_t gold_spread);
