// Maze levels. Not built yet: a single lit room stands in for the maze.
#include <mazes.h>
#include <records.h>
#include <rooms.h>

#include <cstdlib>

// Not yet built: the hero sees only the squares next to him.
bool can_see_in_maze(int32_t y, int32_t x) {
  return abs(hero.pos.y - y) <= 1 && abs(hero.pos.x - x) <= 1;
}

// Not yet built: an empty lit room in place of the maze.
void make_maze_level() { make_single_room_level(); }
