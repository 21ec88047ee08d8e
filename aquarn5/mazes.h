// Maze levels: this game's gold and monsters of a maze (its map and the sight
// along its corridors are the advanced games' shared ones).
#pragma once

#include <advanced/mazes.h>

// Builds a maze level: the maze, its gold, its food and its monsters.
void make_maze_level();
