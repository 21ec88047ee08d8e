// Corridors between room cells: a random spanning tree over the grid, a few
// extra corridors, doors, and the flood fill that numbers each passage.
#include <chance.h>
#include <messages.h>
#include <passages.h>
#include <world.h>

#include <cstdlib>

// Digs the corridors of a level and numbers them. connect_rooms grows a random tree over the grid
// in room_graph, and each link goes through join to dig_passage, which cuts the squares and has
// place_room_door record the exits in `rooms`. Those exits then seed the flood fill, which writes
// a number into map_flags and collects doors in `passages`, steered by passage_count and
// new_passage. The rooms must already have their places, sizes and gone flags, with exit counts at
// zero, before this runs.
int32_t passage_count;
int32_t new_passage;

namespace {

constexpr int kGridSide = 3;
constexpr int kExtraCorridorsBound = 5;
constexpr int kSecretDepthChance = 10;
constexpr int kSecretChance = 5;

// One cell's links: `adjacent` is fixed by the grid, `connected` marks corridors already dug, and
// `in_graph` tells whether the tree has reached the cell.
struct CellLinks {
  bool adjacent[kRoomCount];
  bool connected[kRoomCount];
  bool in_graph;
};
CellLinks room_graph[kRoomCount];

// The fixed neighbours on the grid: left, right, above and below.
void set_adjacency() {
  for (int i = 0; i < kRoomCount; i++) {
    for (int j = 0; j < kRoomCount; j++) {
      bool same_row = i / kGridSide == j / kGridSide;
      // A difference of 1 counts only within a row: cells 2 and 3 differ by 1 but end one row and
      // start the next, while 1 and 4 differ by 3 and lie one above the other.
      room_graph[i].adjacent[j] = (same_row && abs(i - j) == 1) || abs(i - j) == kGridSide;
    }
  }
}

// An adjacent cell chosen at random among those `wanted` accepts, each
// candidate replacing the choice with a chance of 1 in the candidates so far;
// -1 for none.
template <class Wanted>
int choose_neighbour(int cell, Wanted wanted) {
  int chosen = -1;
  int seen = 0;
  for (int j = 0; j < kRoomCount; j++) {
    if (!room_graph[cell].adjacent[j] || !wanted(j)) continue;
    // The first candidate is always taken, and later ones replace it less and less often. With
    // three, the second survives the third with 1/2 * 2/3 = 1/3, so all are equally likely without
    // a list.
    if (random_below(++seen) == 0) chosen = j;
  }
  return chosen;
}

void join(int a, int b) {
  dig_passage(a, b);
  // The link is noted in both directions, so the extra corridors cannot dig the same pair again
  // from the other end.
  room_graph[a].connected[b] = true;
  room_graph[b].connected[a] = true;
}

void make_passage_square(const GridPos &pos) {
  if (!on_map(pos.x, pos.y)) return;
  int square = square_index(pos.x, pos.y);
  map_chars[square] = '#';
  map_flags[square] |= SQ_PASSAGE;
}

void add_exit(RoomRec &record, const GridPos &pos) {
  // A full record drops further exits instead of writing past the array. A room has at most four
  // links, so the limit matters for passages with many doors.
  if (record.exit_count >= kMaxExits) return;
  record.exits[record.exit_count++] = pos;
}

int sign_toward(int from, int to) { return to < from ? -1 : 1; }

}  // namespace

void connect_rooms() {
  set_adjacency();
  for (CellLinks &cell : room_graph) {
    for (bool &link : cell.connected) link = false;
    cell.in_graph = false;
  }
  int current = random_below(kRoomCount);
  room_graph[current].in_graph = true;
  int in_tree = 1;
  while (in_tree < kRoomCount) {
    int next = choose_neighbour(current, [](int j) { return !room_graph[j].in_graph; });
    // The walk is stuck when all neighbours are in the tree; it resumes from a random cell already
    // there. The grid is connected, so some tree cell still has a neighbour outside.
    if (next < 0) {
      do current = random_below(kRoomCount);
      while (!room_graph[current].in_graph);
      continue;
    }
    room_graph[next].in_graph = true;
    join(current, next);
    current = next;
    in_tree++;
  }
  // Between 0 and 4 attempts add loops to the tree; one that picks a cell already linked to all
  // its neighbours digs nothing.
  for (int extra = random_below(kExtraCorridorsBound); extra > 0; extra--) {
    int cell = random_below(kRoomCount);
    int other = choose_neighbour(cell, [cell](int j) { return !room_graph[cell].connected[j]; });
    if (other >= 0) join(cell, other);
  }
  passage_count = 0;
  new_passage = 0;
  for (RoomRec &passage : passages) passage.exit_count = 0;
  for (const RoomRec &room : rooms) {
    for (int i = 0; i < room.exit_count; i++) {
      // Each exit asks for a new number, but an exit that an earlier fill reached is already
      // numbered and takes none, so all doors of one connected corridor share a number.
      new_passage = 1;
      label_passage_squares(room.exits[i].y, room.exits[i].x);
    }
  }
}

void dig_passage(int a, int b) {
  // The lower cell is always the start, so a corridor runs only right or down, whichever order the
  // caller gives.
  int r = a < b ? a : b;
  int other = a < b ? b : a;
  bool rightward = other == r + 1;
  RoomRec &from = rooms[r];
  RoomRec &to = rooms[other];
  bool from_real = !has_flag(from.flags, ROOM_GONE);
  bool to_real = !has_flag(to.flags, ROOM_GONE);
  GridPos start = from.pos;
  GridPos end = to.pos;
  int step_x, step_y, distance, turn_x, turn_y, turn_distance;
  if (!rightward) {
    if (from_real) {
      start.x = static_cast<int8_t>(from.pos.x + 1 + random_below(from.size.x - 2));
      start.y = static_cast<int8_t>(from.pos.y + from.size.y - 1);
    }
    if (to_real) end.x = static_cast<int8_t>(to.pos.x + 1 + random_below(to.size.x - 2));
    step_x = 0;
    step_y = 1;
    distance = abs(start.y - end.y) - 1;
    turn_x = sign_toward(start.x, end.x);
    turn_y = 0;
    turn_distance = abs(start.x - end.x);
  } else {
    if (from_real) {
      start.x = static_cast<int8_t>(from.pos.x + from.size.x - 1);
      start.y = static_cast<int8_t>(from.pos.y + 1 + random_below(from.size.y - 2));
    }
    if (to_real) end.y = static_cast<int8_t>(to.pos.y + 1 + random_below(to.size.y - 2));
    step_x = 1;
    step_y = 0;
    distance = abs(start.x - end.x) - 1;
    turn_x = 0;
    turn_y = sign_toward(start.y, end.y);
    turn_distance = abs(start.y - end.y);
  }
  // The sideways leg falls at a random point of the walk, compared with the falling `distance`:
  // with distance 5 the spot is 1 to 4, so the first square is always straight ahead.
  int turn_spot = random_below(distance - 1) + 1;
  if (from_real)
    place_room_door(from, start);
  else
    make_passage_square(start);
  if (to_real)
    place_room_door(to, end);
  else
    make_passage_square(end);
  GridPos at = start;
  // From x 10 to x 16 the distance is 5 and the loop digs x 11 to 15; with a turn spot of 2 the
  // sideways leg runs at x 14. The step after the loop must land on `end`.
  for (; distance > 0; distance--) {
    at.x = static_cast<int8_t>(at.x + step_x);
    at.y = static_cast<int8_t>(at.y + step_y);
    if (distance == turn_spot) {
      for (; turn_distance > 0; turn_distance--) {
        make_passage_square(at);
        at.x = static_cast<int8_t>(at.x + turn_x);
        at.y = static_cast<int8_t>(at.y + turn_y);
      }
    }
    make_passage_square(at);
  }
  at.x = static_cast<int8_t>(at.x + step_x);
  at.y = static_cast<int8_t>(at.y + step_y);
  if (!same_pos(at, end)) show_message("warning, connectivity problem on this level");
}

void place_room_door(RoomRec &room, const GridPos &pos) {
  uint8_t door = '+';
  int square = square_index(pos.x, pos.y);
  // No secret doors at depth 1; at depth 2 the first test passes 1 time in 10, and from depth 11
  // always, leaving the 1 in 5 of the second.
  if (random_below(kSecretDepthChance) + 1 < depth && random_below(kSecretChance) == 0) {
    bool top_or_bottom = pos.y == room.pos.y || pos.y == room.pos.y + room.size.y - 1;
    door = top_or_bottom ? '-' : '|';
    // The wall character hides the door, and the cleared SQ_REAL is what lets is_door_square still
    // find it.
    map_flags[square] &= static_cast<uint8_t>(~SQ_REAL);
  }
  map_chars[square] = door;
  add_exit(room, pos);
}

static bool is_door_square(int square) {
  uint8_t shown = map_chars[square];
  // Ordinary walls must carry SQ_REAL before this is asked, or they would count as secret doors; a
  // '.' without the flag is not a door.
  bool secret_door = (map_flags[square] & SQ_REAL) == 0 && shown != '.';
  return shown == '+' || secret_door;
}

// A square the passage's number spreads onto: not numbered yet, and a door,
// a secret door or a passage square.
static bool joins_passage(int y, int x) {
  if (!on_map(x, y)) return false;
  int square = square_index(x, y);
  uint8_t flags = map_flags[square];
  if ((flags & SQ_PASSAGE_NUMBER) != 0) return false;
  return is_door_square(square) || (flags & SQ_PASSAGE) != 0;
}

// Numbers a square that joins the passage, records it when it is a door, and
// spreads down, up, right, then left; a neighbour is tested before it is
// entered.
static void spread_passage_number(int y, int x) {
  int square = square_index(x, y);
  if (is_door_square(square))
    add_exit(passages[passage_count], GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)});
  uint8_t &flags = map_flags[square];
  // The number is written before spreading: joins_passage refuses numbered squares, and without
  // that two neighbours would call each other endlessly.
  flags = static_cast<uint8_t>((flags & ~SQ_PASSAGE_NUMBER) | passage_count);
  if (joins_passage(y + 1, x)) spread_passage_number(y + 1, x);
  if (joins_passage(y - 1, x)) spread_passage_number(y - 1, x);
  if (joins_passage(y, x + 1)) spread_passage_number(y, x + 1);
  if (joins_passage(y, x - 1)) spread_passage_number(y, x - 1);
}

void label_passage_squares(int y, int x) {
  if (!on_map(x, y) || (map_flags[square_index(x, y)] & SQ_PASSAGE_NUMBER) != 0) return;
  if (new_passage) {
    // No passage number passes the last record.
    if (passage_count >= kMaxPassageNumber) return;
    new_passage = 0;
    passage_count++;
  }
  // Zero means "not numbered", so filling with it would mark nothing and never end; real numbers
  // start at 1.
  if (passage_count == 0) return;
  if (joins_passage(y, x)) spread_passage_number(y, x);
}
