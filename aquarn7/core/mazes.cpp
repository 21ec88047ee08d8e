// Maze levels: building one, with its gold, food and monsters (the carving
// and the corridor sight are in mazes_shared.cpp).
#include <curses.h>
#include <item_creation.h>
#include <levels.h>
#include <lists.h>
#include <mazes.h>
#include <messages.h>
#include <monsters.h>
#include <random.h>
#include <records.h>
#include <rooms.h>
#include <startup.h>
#include <wizard.h>

#include <cstdlib>

namespace {

// Picks shared by the gold and the food before the last pick is taken as it is.
constexpr int kMazePicks = 5002;
constexpr int kTreasureMazeChance = 40;

// Puts a new item of the class on a floor square of the maze.
void place_maze_item(int32_t class_char, int *picks) {
  ListNode *node = make_item_of_kind(class_char, 0, 0, 0);
  ItemRec *item = static_cast<ItemRec *>(node->data);
  if (class_char == '*') item->count *= 5 + next_random() % 5;
  link_node_front(level_items, node);
  GridPos spot{};
  do {
    pick_room_square(&rooms[0], &spot);
    ++*picks;
  } while (*picks < kMazePicks && (mvinch(spot.y, spot.x) & A_CHARTEXT) != '.');
  mvaddch(spot.y, spot.x, static_cast<chtype>(class_char));
  item->pos = spot;
}

}  // namespace

void make_maze_level() {
  for (RoomRec &room : rooms) {
    room.flags = ROOM_ABSENT;
    room.lights = nullptr;
  }
  rooms[0] = RoomRec{0, 1, screen_cols - 1, screen_lines - 3, ROOM_DARK, nullptr, nullptr};
  carve_maze();
  int picks = 0;
  place_maze_item('*', &picks);
  place_maze_item(':', &picks);
  if (next_random() % 100 < kTreasureMazeChance) {
    if (wizard) show_message("treasure maze");
    scatter_monsters(10, true);
  } else {
    scatter_monsters(5, false);
  }
}
