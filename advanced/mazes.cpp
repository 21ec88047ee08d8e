// The map of a maze level (its frame, the carving and drawing of a perfect
// maze, its gold and food) and the sight along its corridors, over each
// game's levels.h (char_at), item_creation.h and screen size.
#include <advanced/mazes.h>
#include <chance.h>
#include <curses.h>
#include <item_creation.h>
#include <levels.h>
#include <lists.h>
#include <rooms.h>
#include <windows.h>  // the screen size

#include <cstdlib>
#include <vector>

namespace {

// Picks shared by the gold and the food before the last one is taken as it is.
constexpr int kMazePicks = 5002;

// The carving state, alive only while carve_maze runs.
std::vector<char> maze_grid;       // one per map square, row-major; 1 wall, 0 open
std::vector<char> maze_unvisited;  // one per cell; 1 while not visited
int32_t maze_grid_cols;
int32_t maze_cell_rows;
int32_t maze_cell_cols;

char &grid_at(int32_t r, int32_t c) {
  return maze_grid[static_cast<size_t>(r * maze_grid_cols + c)];
}

bool cell_unvisited(int32_t i, int32_t j) {
  return maze_unvisited[static_cast<size_t>(i * maze_cell_cols + j)] != 0;
}

// What a grid square shows: open floor, the border, or a wall piece that joins
// its neighbours (a corner post between two open squares stands upright).
char maze_square_char(int32_t r, int32_t c, int32_t rows, int32_t cols) {
  if (grid_at(r, c) == 0) return '.';
  if (r == 0 || r == rows - 1) return '-';
  if (c == 0 || c == cols - 1) return '|';
  if (r % 2 == 1) return '|';
  if (c % 2 == 1) return '-';
  return grid_at(r, c - 1) == 0 && grid_at(r, c + 1) == 0 ? '|' : '-';
}

}  // namespace

// Walks from cell (i, j) into a random unvisited neighbour, and on from there,
// until a cell has none left; the walk is a loop rather than one call per
// cell, so a big screen cannot exhaust the stack. The result is the number of
// other unvisited neighbours the first cell had.
int32_t carve_maze_cell(int32_t i, int32_t j) {
  int32_t result = -1;
  for (;;) {
    maze_unvisited[static_cast<size_t>(i * maze_cell_cols + j)] = 0;
    int32_t near_i[4];
    int32_t near_j[4];
    int32_t n = 0;
    auto consider = [&](bool inside, int32_t ni, int32_t nj) {
      if (inside && cell_unvisited(ni, nj)) {
        near_i[n] = ni;
        near_j[n] = nj;
        ++n;
      }
    };
    consider(i < maze_cell_rows - 1, i + 1, j);
    consider(i > 0, i - 1, j);
    consider(j < maze_cell_cols - 1, i, j + 1);
    consider(j > 0, i, j - 1);
    if (n == 0) return result < 0 ? 0 : result;
    if (result < 0) result = n - 1;
    const int32_t pick = next_random() % n;
    grid_at(i + near_i[pick] + 1, j + near_j[pick] + 1) = 0;
    i = near_i[pick];
    j = near_j[pick];
  }
}

void paint_maze_cells() {
  const int32_t rows = screen_lines - 3;
  const int32_t cols = screen_cols - 1;
  // Each screen line is written in one call.
  std::vector<chtype> line(static_cast<size_t>(cols));
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c)
      line[static_cast<size_t>(c)] = static_cast<chtype>(maze_square_char(r, c, rows, cols));
    mvaddchnstr(r + 1, 0, line.data(), cols);
  }
}

void carve_maze() {
  const int32_t rows = screen_lines - 3;
  maze_grid_cols = screen_cols - 1;
  maze_cell_rows = rows / 2;
  maze_cell_cols = maze_grid_cols / 2;
  maze_grid.assign(static_cast<size_t>(rows * maze_grid_cols), 1);
  maze_unvisited.assign(static_cast<size_t>(maze_cell_rows * maze_cell_cols), 1);
  for (int32_t r = 1; r < rows; r += 2)
    for (int32_t c = 1; c < maze_grid_cols; c += 2) grid_at(r, c) = 0;
  for (int32_t i = 0; i < maze_cell_rows; ++i)
    for (int32_t j = 0; j < maze_cell_cols; ++j)
      while (carve_maze_cell(i, j) != 0) {
      }
  paint_maze_cells();
  maze_grid.clear();
  maze_grid.shrink_to_fit();
  maze_unvisited.clear();
  maze_unvisited.shrink_to_fit();
}

namespace {

bool blocks_maze_sight(int ch) {
  return ch == ' ' || ch == '&' || ch == '+' || ch == '-' || ch == '|';
}

}  // namespace

bool can_see_in_maze(int32_t y, int32_t x) {
  const int32_t dy = abs(hero.pos.y - y);
  const int32_t dx = abs(hero.pos.x - x);
  int32_t reach = blocks_maze_sight(char_at(hero.pos.y, hero.pos.x)) ? 2 : 1;
  if (dy > reach && dx > reach) return false;
  const bool horizontal = dy <= reach && dx > reach;
  int32_t fixed = horizontal ? hero.pos.y : hero.pos.x;
  const int32_t from = horizontal ? hero.pos.x : hero.pos.y;
  const int32_t target = horizontal ? x : y;
  const int32_t step = from <= target ? 1 : -1;
  int32_t scan = from == target ? from : from + step;
  auto square = [&](int32_t f, int32_t s) { return horizontal ? char_at(f, s) : char_at(s, f); };
  if (reach == 2) {
    if (blocks_maze_sight(square(fixed, scan))) {
      if (horizontal)
        fixed += y > hero.pos.y ? 1 : -1;
      else
        fixed += x > hero.pos.x ? 1 : -1;
    } else {
      reach = 1;
    }
    if (dy > reach && dx > reach) return false;
  }
  while (scan != target) {
    if (blocks_maze_sight(square(fixed, scan))) return false;
    scan += step;
  }
  return true;
}

namespace {

// Links the item into level_items and lays it on a floor square of the maze,
// drawn with its class; `picks` counts the squares drawn for the gold and the
// food together, after kMazePicks of them the last one serves.
void lay_maze_item(ListNode *node, int *picks) {
  ItemRec *item = static_cast<ItemRec *>(node->data);
  link_node_front(level_items, node);
  GridPos spot{};
  do {
    pick_room_square(&rooms[0], &spot);
    ++*picks;
  } while (*picks < kMazePicks && (mvinch(spot.y, spot.x) & A_CHARTEXT) != '.');
  mvaddch(spot.y, spot.x, static_cast<chtype>(item->class_char));
  item->pos = spot;
}

}  // namespace

void build_maze_map(int32_t gold_base, int32_t gold_spread) {
  for (RoomRec &room : rooms) {
    room.flags = ROOM_ABSENT;
    room.lights = nullptr;
  }
  rooms[0] = RoomRec{0, 1, screen_cols - 1, screen_lines - 3, ROOM_DARK, nullptr, nullptr};
  carve_maze();
  int picks = 0;
  ListNode *gold = make_item_of_kind('*', 0, 0, 0);
  static_cast<ItemRec *>(gold->data)->count *= gold_base + next_random() % gold_spread;
  lay_maze_item(gold, &picks);
  lay_maze_item(make_item_of_kind(':', 0, 0, 0), &picks);
}
