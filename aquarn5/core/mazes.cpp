// Maze levels: the frame, the carving (compiled from aquarn7's
// mazes_shared.cpp), the maze's gold and food, and its monsters.
#include <curses.h>
#include <files.h>
#include <game_state.h>
#include <item_creation.h>
#include <levels.h>
#include <lists.h>
#include <mazes.h>
#include <messages.h>
#include <monsters.h>
#include <random.h>
#include <rooms.h>
#include <windows.h>

namespace {

// Picks shared by the gold and the food before the last one is taken as it is.
constexpr int kMazePicks = 5002;
constexpr int32_t kTreasureMazeChance = 10;

// Puts the item on a floor square of the maze, drawn with its class.
void lay_maze_item(ListNode *node, int *picks) {
  ItemRec *item = static_cast<ItemRec *>(node->data);
  link_node_front(level_items, node);
  GridPos spot{};
  do {
    pick_room_square(&rooms[0], &spot);
    ++*picks;
  } while (*picks < kMazePicks && map_char(spot.y, spot.x) != '.');
  mvaddch(spot.y, spot.x, static_cast<chtype>(item->class_char));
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
  ListNode *gold = make_item_of_kind('*', 0, 0, 0);
  static_cast<ItemRec *>(gold->data)->count *= 1 + next_random() % 10;
  lay_maze_item(gold, &picks);
  lay_maze_item(make_item_of_kind(':', 0, 0, 0), &picks);
  if (next_random() % 100 < kTreasureMazeChance) {
    if (wizard) show_message("treasure maze");
    scatter_monsters(6, true);
  } else {
    scatter_monsters(1, false);
  }
}
