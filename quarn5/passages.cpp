// The passages of a level and their doors.
#include <chance.h>
#include <messages.h>
#include <passages.h>
#include <squares.h>
#include <world.h>

#include <cstdlib>

int passage_number;
int new_passage;

// Whether rooms a and b are neighbours on the 3 x 3 grid.
static bool grid_neighbours(int a, int b) {
  if (a / 3 == b / 3 && std::abs(a - b) == 1) return true;
  return a % 3 == b % 3 && std::abs(a - b) == 3;
}

// Among the neighbours of r that `skip` rules out, picks one with equal
// chance (the k-th candidate on a draw of 0 from k); -1 when there is none.
template <typename Skip>
static int pick_neighbour(int r, Skip skip) {
  int candidates = 0;
  int chosen = -1;
  for (int i = 0; i < kRoomCount; i++) {
    if (!grid_neighbours(r, i) || skip(i)) continue;
    if (random_below(++candidates) == 0) chosen = i;
  }
  return chosen;
}

void connect_rooms() {
  bool in_graph[kRoomCount] = {};
  bool connected[kRoomCount][kRoomCount] = {};
  int r1 = random_below(kRoomCount);
  in_graph[r1] = true;
  int joined = 1;
  while (joined < kRoomCount) {
    int r2 = pick_neighbour(r1, [&](int i) { return in_graph[i]; });
    if (r2 < 0) {
      do r1 = random_below(kRoomCount);
      while (!in_graph[r1]);
      continue;
    }
    in_graph[r2] = true;
    dig_passage(r1, r2);
    connected[r1][r2] = connected[r2][r1] = true;
    joined++;
  }
  for (int extra = random_below(5); extra > 0; extra--) {
    r1 = random_below(kRoomCount);
    int r2 = pick_neighbour(r1, [&](int i) { return connected[r1][i]; });
    if (r2 < 0) continue;
    dig_passage(r1, r2);
    connected[r1][r2] = connected[r2][r1] = true;
  }

  passage_number = 0;
  new_passage = 0;
  for (RoomRec &passage : passage_table) passage.exit_count = 0;
  for (RoomRec &room : room_table) {
    for (int e = 0; e < room.exit_count; e++) {
      new_passage = 1;
      label_passage_squares(room.exits[e].y, room.exits[e].x);
    }
  }
}

// Draws the door square of a passage end on one wall of a room: `along` is
// the wall's first inner square and `step` runs along it. A maze room needs a
// square that already is a passage; should random draws keep missing one, the
// first such square is taken, and failing that a square is dug, which joins
// the maze through the squares beside it.
static GridPos pick_wall_square(const RoomRec &room, GridPos along, GridPos step, int span) {
  constexpr int kMazeDraws = 500;
  bool maze = has_flag(room.flags, ROOM_MAZE);
  GridPos at{};
  for (int n = 0; n < kMazeDraws; n++) {
    int k = random_below(span);
    at = GridPos{along.x + step.x * k, along.y + step.y * k};
    if (!maze || has_flag(cell_at(at).flags, CELL_PASSAGE)) return at;
  }
  for (int k = 0; k < span; k++) {
    at = GridPos{along.x + step.x * k, along.y + step.y * k};
    if (has_flag(cell_at(at).flags, CELL_PASSAGE)) return at;
  }
  at = GridPos{along.x + step.x, along.y + step.y};
  mark_passage_cell(at);
  return at;
}

void dig_passage(int a, int b) {
  int lo = a < b ? a : b;
  int hi = a < b ? b : a;
  RoomRec &from = room_table[lo];
  RoomRec &to = room_table[hi];
  bool from_gone = has_flag(from.flags, ROOM_GONE);
  bool to_gone = has_flag(to.flags, ROOM_GONE);
  GridPos start = from.pos;
  GridPos end = to.pos;
  GridPos dir, jog;
  int distance, jog_length;
  if (hi - lo == 1) {  // running right
    if (!from_gone)
      start = pick_wall_square(from, GridPos{from.pos.x + from.size.x - 1, from.pos.y + 1},
                               GridPos{0, 1}, from.size.y - 2);
    if (!to_gone)
      end = pick_wall_square(to, GridPos{to.pos.x, to.pos.y + 1}, GridPos{0, 1}, to.size.y - 2);
    dir = GridPos{1, 0};
    jog = GridPos{0, start.y < end.y ? 1 : -1};
    distance = std::abs(start.x - end.x) - 1;
    jog_length = std::abs(start.y - end.y);
  } else {  // running down
    if (!from_gone)
      start = pick_wall_square(from, GridPos{from.pos.x + 1, from.pos.y + from.size.y - 1},
                               GridPos{1, 0}, from.size.x - 2);
    if (!to_gone)
      end = pick_wall_square(to, GridPos{to.pos.x + 1, to.pos.y}, GridPos{1, 0}, to.size.x - 2);
    dir = GridPos{0, 1};
    jog = GridPos{start.x < end.x ? 1 : -1, 0};
    distance = std::abs(start.y - end.y) - 1;
    jog_length = std::abs(start.x - end.x);
  }
  int jog_at = random_below(distance - 1) + 1;

  if (!from_gone)
    place_room_door(&from, start);
  else
    mark_passage_cell(start);
  if (!to_gone)
    place_room_door(&to, end);
  else
    mark_passage_cell(end);

  GridPos at = start;
  for (; distance > 0; distance--) {
    at.x += dir.x;
    at.y += dir.y;
    if (distance == jog_at) {
      for (int n = 0; n < jog_length; n++) {
        mark_passage_cell(at);
        at.x += jog.x;
        at.y += jog.y;
      }
    }
    mark_passage_cell(at);
  }
  at.x += dir.x;
  at.y += dir.y;
  if (!same_pos(at, end)) show_message("warning, connectivity problem on this level");
}

void mark_passage_cell(GridPos pos) {
  if (!on_map(pos) || pos.y < kTopMapRow || pos.y > kBottomMapRow) return;
  MapCellRec &cell = cell_at(pos);
  set_flag(cell.flags, CELL_PASSAGE);
  if (random_below(10) + 1 < depth && random_below(40) == 0)
    clear_flag(cell.flags, CELL_REAL);
  else
    cell.glyph = '#';
}

void place_room_door(RoomRec *room, GridPos pos) {
  if (room->exit_count < kMaxExits) room->exits[room->exit_count++] = pos;
  if (has_flag(room->flags, ROOM_MAZE)) return;
  MapCellRec &cell = cell_at(pos);
  if (random_below(10) + 1 < depth && random_below(5) == 0) {
    bool top_or_bottom = pos.y == room->pos.y || pos.y == room->pos.y + room->size.y - 1;
    cell.glyph = top_or_bottom ? '-' : '|';
    clear_flag(cell.flags, CELL_REAL);
  } else {
    cell.glyph = '+';
  }
}

static bool on_passage_rows(int y, int x) {
  return x >= 0 && x < kMapWidth && y >= kTopMapRow && y <= kBottomMapRow + 1;
}

static bool is_door_square(const MapCellRec &cell) {
  bool secret = !has_flag(cell.flags, CELL_REAL) && (cell.glyph == '-' || cell.glyph == '|');
  return cell.glyph == '+' || secret;
}

// A square the passage's number spreads onto: not numbered yet, and a door,
// a secret door or a passage square.
static bool joins_passage(int y, int x) {
  if (!on_passage_rows(y, x)) return false;
  const MapCellRec &cell = level_map[x][y];
  if ((cell.flags & CELL_PASSAGE_NUMBER) != 0) return false;
  return is_door_square(cell) || has_flag(cell.flags, CELL_PASSAGE);
}

// Numbers a square that joins the passage, records it when it is a door, and
// spreads down, up, right, then left; a neighbour is tested before it is
// entered.
static void spread_passage_number(int y, int x) {
  for (;;) {
    MapCellRec &cell = level_map[x][y];
    if (is_door_square(cell)) {
      RoomRec &passage = passage_table[passage_number];
      if (passage.exit_count < kMaxExits) passage.exits[passage.exit_count++] = GridPos{x, y};
    }
    cell.flags |= static_cast<uint32_t>(passage_number);
    if (joins_passage(y + 1, x)) spread_passage_number(y + 1, x);
    if (joins_passage(y - 1, x)) spread_passage_number(y - 1, x);
    if (joins_passage(y, x + 1)) spread_passage_number(y, x + 1);
    if (!joins_passage(y, x - 1)) return;
    x--;
  }
}

void label_passage_squares(int y, int x) {
  if (!on_passage_rows(y, x) || (level_map[x][y].flags & CELL_PASSAGE_NUMBER) != 0) return;
  if (new_passage) {
    new_passage = 0;
    // Numbers past the last passage record share the last one.
    if (passage_number < kPassageCount - 1) passage_number++;
  }
  if (joins_passage(y, x)) spread_passage_number(y, x);
}
