// Maze levels: the size of the maze's gold and its monsters (the map, its
// frame, gold and food and the corridor sight are in advanced/mazes.cpp).
#include <chance.h>
#include <mazes.h>
#include <messages.h>
#include <monsters.h>
#include <wizard.h>

namespace {

constexpr int kTreasureMazeChance = 40;

}  // namespace

void make_maze_level() {
  build_maze_map(5, 5);
  if (next_random() % 100 < kTreasureMazeChance) {
    if (wizard) show_message("treasure maze");
    scatter_monsters(10, true);
  } else {
    scatter_monsters(5, false);
  }
}
