// Passages of a normal level: a random spanning tree over the grid cells, a
// few extra loops, and the digger that bends each passage on its way.
#include "passages.h"

#include <curses.h>

#include <algorithm>
#include <cstdlib>

#include "messages.h"
#include "rooms.h"

namespace {

// Rows and columns are cell numbers 0 to 8, running left to right and then down. Both tables are
// symmetric, so a pair can be looked up from either end.
struct ConnRow {
  bool conn[kRoomCount];    // grid neighbours, fixed
  bool isconn[kRoomCount];  // a passage joins the two cells
  bool ingraph;             // the cell is part of the spanning tree
};

ConnRow conn_table[kRoomCount];

// The remainder test stops a pair from wrapping round the grid's edge: 2 and 3 are consecutive but
// lie on different rows. Equal indices give false.
bool are_neighbours(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return (b == a + 1 && a % 3 != 2) || b == a + 3;
}

void reset_conn_table() {
  for (int32_t i = 0; i < kRoomCount; ++i) {
    for (int32_t k = 0; k < kRoomCount; ++k) {
      conn_table[i].conn[k] = are_neighbours(i, k);
      conn_table[i].isconn[k] = false;
    }
    conn_table[i].ingraph = false;
  }
}

// A uniform choice among the neighbours of r1 that pass the test, or -1.
template <typename Test>
int32_t choose_neighbour(int32_t r1, Test ok) {
  int32_t chosen = -1;
  int32_t j = 0;
  for (int32_t i = 0; i < kRoomCount; ++i) {
    if (!conn_table[r1].conn[i] || !ok(i)) continue;
    // The j-th candidate replaces the choice with chance 1/j, so three candidates end at one third
    // each without being counted first.
    ++j;
    if (next_random() % j == 0) chosen = i;
  }
  return chosen;
}

void join(int32_t a, int32_t b) {
  conn_table[a].isconn[b] = true;
  conn_table[b].isconn[a] = true;
}

void draw_passage(const GridPos &p) { mvaddch(p.y, p.x, '#'); }

}  // namespace

void connect_rooms() {
  reset_conn_table();
  int32_t r1 = next_random() % kRoomCount;
  conn_table[r1].ingraph = true;
  int32_t count = 1;
  while (count < kRoomCount) {
    const int32_t r2 = choose_neighbour(r1, [](int32_t i) { return !conn_table[i].ingraph; });
    if (r2 < 0) {
      // r1 keeps branching until its neighbours are all in the tree, then another tree cell takes
      // over. The grid is connected, so some tree cell still borders an outside one.
      do r1 = next_random() % kRoomCount;
      while (!conn_table[r1].ingraph);
      continue;
    }
    conn_table[r2].ingraph = true;
    dig_passage(r1, r2);
    join(r1, r2);
    ++count;
  }
  // Zero to four tries; one that lands on a fully joined cell adds nothing.
  const int32_t extra = next_random() % 5;
  for (int32_t n = 0; n < extra; ++n) {
    r1 = next_random() % kRoomCount;
    const int32_t r2 = choose_neighbour(r1, [r1](int32_t i) { return !conn_table[r1].isconn[i]; });
    if (r2 < 0) continue;
    dig_passage(r1, r2);
    join(r1, r2);
  }
}

// Expects neighbouring cells in either order. Sorting them makes the passage run right or down, so
// one step direction per case is enough.
void dig_passage(int32_t a, int32_t b) {
  const int32_t lo = std::min(a, b);
  const int32_t hi = std::max(a, b);
  RoomRec *from = &rooms[lo];
  RoomRec *to = &rooms[hi];

  GridPos start{from->x, from->y};
  GridPos end{to->x, to->y};
  GridPos main_step{};
  GridPos side_step{};
  int32_t length = 0;
  int32_t turn = 0;
  if (hi == lo + 1) {
    if (!room_is_absent(*from)) {
      // An absent room keeps its own x and y as the passage end. For a present one the offset
      // leaves out the corners: height 5 gives rows y+1 to y+3.
      start.x = from->x + from->width - 1;
      start.y = from->y + 1 + random_below(from->height - 2);
    }
    if (!room_is_absent(*to)) end.y = to->y + 1 + random_below(to->height - 2);
    main_step = GridPos{1, 0};
    side_step = GridPos{0, start.y < end.y ? 1 : -1};
    // Counts the squares strictly between the ends: x 0 and 6 give 5.
    length = std::abs(start.x - end.x) - 1;
    turn = std::abs(start.y - end.y);
  } else {
    if (!room_is_absent(*from)) {
      start.x = from->x + 1 + random_below(from->width - 2);
      start.y = from->y + from->height - 1;
    }
    if (!room_is_absent(*to)) end.x = to->x + 1 + random_below(to->width - 2);
    main_step = GridPos{0, 1};
    side_step = GridPos{start.x < end.x ? 1 : -1, 0};
    length = std::abs(start.y - end.y) - 1;
    turn = std::abs(start.x - end.x);
  }

  if (room_is_absent(*from))
    draw_passage(start);
  else
    place_room_door(from, &start);
  if (room_is_absent(*to))
    draw_passage(end);
  else
    place_room_door(to, &end);

  // Three bend slots: 0 and 2 make diagonal runs, 1 a straight sideways run.
  int32_t bend_len[3] = {0, 0, 0};
  int32_t bend_place[3] = {0, 0, 0};
  int32_t m = std::min(turn, length);
  if (m > 0) {
    bool chosen[3] = {false, false, false};
    int32_t used = 0;
    // If neither earlier slot was taken, the last draw is modulo 1 and must succeed, so at least
    // one slot is chosen and the dealing loop below can end.
    for (int32_t i = 0; i < 3; ++i)
      if (next_random() % (used - i + 3) == 0) {
        chosen[i] = true;
        ++used;
      }
    while (m > 0)
      for (int32_t i = 0; i < 3 && m > 0; ++i)
        if (chosen[i] && next_random() % 2 == 0) {
          ++bend_len[i];
          --m;
        }
  }
  // Diagonal runs use one forward step per sideways step, so they can't exceed length. The excess
  // goes to the straight run, which uses none: turn 7 over length 4 adds 3 here.
  if (turn > length) bend_len[1] += turn - length;
  int32_t r = length - bend_len[0] - bend_len[2];
  const int32_t s1 = random_below(r);
  r -= s1;
  const int32_t s2 = random_below(r);
  r -= s2;
  const int32_t s3 = random_below(r);
  // Places are values of the countdown d, not coordinates. With length 5, bends {2, 1, 0}, s1 = 1,
  // s2 = 0 and s3 = 1 they are 4, 1 and 1: one square ahead, two diagonal, one ahead, then the
  // sideways step.
  bend_place[0] = length - s1;
  bend_place[1] = bend_place[0] - bend_len[0] - s3;
  bend_place[2] = bend_place[1] - s2;

  GridPos p = start;
  int32_t d = length;
  auto step = [&p](const GridPos &by) {
    p.x += by.x;
    p.y += by.y;
  };
  while (d > 0) {
    step(main_step);
    for (int32_t i = 0; i < 3; ++i) {
      if (d != bend_place[i] || bend_len[i] <= 0) continue;
      // Drawing the corner square is optional, since without it the squares still touch
      // diagonally.
      if (i == 1 && next_random() % 3 == 0) draw_passage(p);
      for (int32_t k = 0; k < bend_len[i]; ++k) {
        step(side_step);
        draw_passage(p);
        if (i != 1) {
          --d;
          // Skipped once d reaches 0, so that p stays one step short of the end.
          if (d > 0) step(main_step);
        }
      }
      bend_len[i] = 0;
    }
    if (d > 0) {
      draw_passage(p);
      --d;
    }
  }

  const GridPos next{p.x + main_step.x, p.y + main_step.y};
  if (next.x != end.x || next.y != end.y)
    show_message("Warning, connectivity problem (%d, %d) to (%d, %d).", next.y, next.x, end.y,
                 end.x);
}
