// Maze and outdoor levels.
// Placeholders until this part of the game is built.
#include <mazes.h>

void make_maze_level() {}
void make_outdoor_level() {}
bool can_see_in_maze(int32_t /*y*/, int32_t /*x*/) { return true; }
