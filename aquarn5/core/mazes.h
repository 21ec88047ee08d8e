// Maze and outdoor levels.
// Placeholders until this part of the game is built.
#pragma once

// Builds a maze level.
void make_maze_level();
// Builds an outdoor sector.
void make_outdoor_level();
