// Maze levels: the maze's gold and its monsters (the map, its frame, gold
// and food are in advanced/mazes.cpp).
#include <chance.h>
#include <files.h>
#include <mazes.h>
#include <messages.h>
#include <monsters.h>

namespace {

constexpr int32_t kTreasureMazeChance = 10;

}  // namespace

void make_maze_level() {
  build_maze_map(1, 10);
  if (next_random() % 100 < kTreasureMazeChance) {
    if (wizard) show_message("treasure maze");
    scatter_monsters(6, true);
  } else {
    scatter_monsters(1, false);
  }
}
