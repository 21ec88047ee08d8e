// The spanning tree of passages over the nine cells of a normal level. Each
// game's passages.h gives its digger, its rooms.h the room table and the
// generator.
#include <advanced/passages.h>
#include <passages.h>
#include <rooms.h>

#include <algorithm>

namespace {

struct ConnRow {
  bool conn[kRoomCount];    // grid neighbours, fixed
  bool isconn[kRoomCount];  // a passage joins the two cells
  bool ingraph;             // the cell is part of the spanning tree
};

ConnRow conn_table[kRoomCount];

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
    ++j;
    if (next_random() % j == 0) chosen = i;
  }
  return chosen;
}

void join(int32_t a, int32_t b) {
  conn_table[a].isconn[b] = true;
  conn_table[b].isconn[a] = true;
}

}  // namespace

void connect_rooms() {
  reset_conn_table();
  int32_t r1 = next_random() % kRoomCount;
  conn_table[r1].ingraph = true;
  int32_t count = 1;
  while (count < kRoomCount) {
    const int32_t r2 = choose_neighbour(r1, [](int32_t i) { return !conn_table[i].ingraph; });
    if (r2 < 0) {
      do r1 = next_random() % kRoomCount;
      while (!conn_table[r1].ingraph);
      continue;
    }
    conn_table[r2].ingraph = true;
    dig_passage(r1, r2);
    join(r1, r2);
    ++count;
  }
  const int32_t extra = next_random() % 5;
  for (int32_t n = 0; n < extra; ++n) {
    r1 = next_random() % kRoomCount;
    const int32_t r2 = choose_neighbour(r1, [r1](int32_t i) { return !conn_table[r1].isconn[i]; });
    if (r2 < 0) continue;
    dig_passage(r1, r2);
    join(r1, r2);
  }
}
