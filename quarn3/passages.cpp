// Passages: which rooms are joined, and digging each passage with its doors.
#include <chance.h>
#include <curses.h>
#include <fatal.h>
#include <messages.h>
#include <passages.h>
#include <squares.h>

#include <array>
#include <cstdlib>

int32_t passages_dug;

namespace {

constexpr int kGridSide = 3;
constexpr int kMostExtraPassages = 5;  // a draw of 0..4
constexpr int kSecretDoorChance = 20;  // percent, below
// Tries of a random room before a scan takes the first fitting one.
constexpr int kRoomTries = 1000;

struct RoomLinks {
  bool linked[kRoomCount];
  bool in_graph;
};
RoomLinks room_links[kRoomCount];

// Horizontal and vertical neighbours on the 3 x 3 grid.
bool adjacent(int a, int b) {
  int ra = a / kGridSide, ca = a % kGridSide, rb = b / kGridSide, cb = b % kGridSide;
  return (ra == rb && abs(ca - cb) == 1) || (ca == cb && abs(ra - rb) == 1);
}

// One of r's neighbours that `wanted` accepts, each equally likely; -1 for none.
template <typename Wanted>
int choose_neighbour(int r, Wanted wanted) {
  int choice = -1;
  int seen = 0;
  for (int i = 0; i < kRoomCount; i++) {
    if (!adjacent(r, i) || !wanted(i)) continue;
    if (random_below(++seen) == 0) choice = i;
  }
  return choice;
}

// The first room of the graph with a neighbour outside it; -1 for none.
int first_room_at_the_edge() {
  for (int i = 0; i < kRoomCount; i++)
    for (int j = 0; j < kRoomCount; j++)
      if (room_links[i].in_graph && !room_links[j].in_graph && adjacent(i, j)) return i;
  return -1;
}

void link(int a, int b) {
  room_links[a].linked[b] = true;
  room_links[b].linked[a] = true;
}

// The squares of a passage dug along a row, drawn into the level map with
// one call when the row ends.
class PassageRun {
 public:
  void add(GridPos pos) {
    if (length_ > 0 && length_ < kRowPiece && pos.y == start_.y && pos.x == start_.x + length_) {
      length_++;
      return;
    }
    draw();
    start_ = pos;
    length_ = 1;
  }
  void draw() {
    if (length_ == 0) return;
    static constexpr auto kSquares = [] {
      std::array<chtype, kRowPiece> squares{};
      squares.fill('#');
      return squares;
    }();
    mvaddchnstr(start_.y, start_.x, kSquares.data(), length_);
    length_ = 0;
  }

 private:
  GridPos start_{};
  int length_ = 0;
};

void add_step(GridPos &pos, const GridPos &step) {
  pos.x += step.x;
  pos.y += step.y;
}

// Ends a passage: a door in a real room's wall, a passage square on a gone
// room's crossing point.
void end_passage(RoomRec &room, GridPos pos) {
  if (room.flags & RF_GONE)
    mvaddch(pos.y, pos.x, '#');
  else
    place_room_door(room, pos);
}

}  // namespace

void place_room_door(RoomRec &room, GridPos pos) {
  bool secret = random_below(10) < depth - 1 && random_below(100) < kSecretDoorChance;
  mvaddch(pos.y, pos.x, secret ? '&' : '+');
  if (room.exit_count < kExitSlots) room.exits[room.exit_count++] = pos;
}

void dig_passage(int a, int b) {
  int f = a < b ? a : b;
  int t = a < b ? b : a;
  bool right = t == f + 1;
  if (!right && t != f + kGridSide) exit_with_message("error in connection tables");
  RoomRec &from = rooms[f];
  RoomRec &to = rooms[t];
  bool from_real = !(from.flags & RF_GONE);
  bool to_real = !(to.flags & RF_GONE);
  // A gone room's corner is its crossing point.
  GridPos start = from.pos;
  GridPos end = to.pos;
  GridPos step, bend;
  int distance, bend_length;
  if (right) {
    if (from_real) {
      start.x = from.pos.x + from.size.x - 1;
      start.y = from.pos.y + random_below(from.size.y - 2) + 1;
    }
    if (to_real) end.y = to.pos.y + random_below(to.size.y - 2) + 1;
    step = GridPos{1, 0};
    bend = GridPos{0, start.y < end.y ? 1 : -1};
    distance = end.x - start.x;
    bend_length = abs(end.y - start.y);
  } else {
    if (from_real) {
      start.x = from.pos.x + random_below(from.size.x - 2) + 1;
      start.y = from.pos.y + from.size.y - 1;
    }
    if (to_real) end.x = to.pos.x + random_below(to.size.x - 2) + 1;
    step = GridPos{0, 1};
    bend = GridPos{start.x < end.x ? 1 : -1, 0};
    distance = end.y - start.y;
    bend_length = abs(end.x - start.x);
  }
  int bend_at = distance > 2 ? random_below(distance - 2) : 0;
  end_passage(from, start);
  end_passage(to, end);
  GridPos at = start;
  bool bent = false;
  // Squares following each other along a row are drawn together, in the
  // order they are dug.
  PassageRun run;
  for (int left = distance - 1; left > 0; left--) {
    add_step(at, step);
    if (left == bend_at + 1 && !bent) {
      for (int i = 0; i < bend_length; i++) {
        run.add(at);
        add_step(at, bend);
      }
      bent = true;
    }
    run.add(at);
  }
  run.draw();
  add_step(at, step);
  if (at.x != end.x || at.y != end.y) show_message("Warning, connectivity problem on this level.");
}

void connect_rooms() {
  for (RoomLinks &links : room_links) links = RoomLinks{};
  int r = random_below(kRoomCount);
  room_links[r].in_graph = true;
  passages_dug = 0;
  auto outside_graph = [](int i) { return !room_links[i].in_graph; };
  for (int reached = 1; reached < kRoomCount;) {
    int choice = choose_neighbour(r, outside_graph);
    if (choice < 0) {
      int tries = 0;
      do r = random_below(kRoomCount);
      while (!room_links[r].in_graph && ++tries < kRoomTries);
      if (!room_links[r].in_graph) r = first_room_at_the_edge();
      if (r < 0) return;
      continue;
    }
    room_links[choice].in_graph = true;
    dig_passage(r, choice);
    link(r, choice);
    passages_dug++;
    reached++;
  }
  int extra = random_below(kMostExtraPassages);
  for (int i = 0; i < extra; i++) {
    r = random_below(kRoomCount);
    int choice = choose_neighbour(r, [r](int j) { return !room_links[r].linked[j]; });
    if (choice < 0) continue;
    dig_passage(r, choice);
    link(r, choice);
    passages_dug++;
  }
}
