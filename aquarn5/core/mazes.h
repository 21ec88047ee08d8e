// Maze and outdoor levels.
// Placeholders until this part of the game is built.
#pragma once

#include <cstdint>

// Builds a maze level.
void make_maze_level();
// Builds an outdoor sector.
void make_outdoor_level();
// Whether the hero sees the maze square from where he stands.
bool can_see_in_maze(int32_t y, int32_t x);
