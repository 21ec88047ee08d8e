// The digger of the passages of a normal level, which bends each passage on
// its way (the spanning tree is in advanced/passages.cpp).
#include "passages.h"

#include <curses.h>

#include <algorithm>
#include <cstdlib>

#include "messages.h"
#include "rooms.h"

namespace {

// Draws one passage between two cells, working from the lower-numbered to the higher. It picks the
// two ends, marks each with a door or a passage square, and shares the sideways offset among three
// bend slots. It then walks from start to end, taking a bend when the countdown of remaining
// squares reaches that bend's place, and finally checks that it stopped next to the far end.
void draw_passage(const GridPos &p) { mvaddch(p.y, p.x, '#'); }

}  // namespace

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
      start.x = from->x + from->width - 1;
      start.y = from->y + 1 + random_below(from->height - 2);
    }
    if (!room_is_absent(*to)) end.y = to->y + 1 + random_below(to->height - 2);
    main_step = GridPos{1, 0};
    side_step = GridPos{0, start.y < end.y ? 1 : -1};
    // Counts the squares strictly between the ends: columns 10 and 20 give 9.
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
    // The divisor is 1 at the last slot if neither earlier one was chosen, so at least one is
    // chosen and the sharing loop below can finish.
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
  // Each diagonal step also uses a forward square, so any offset beyond the length goes to the
  // straight run: length 3 and turn 5 add 2.
  if (turn > length) bend_len[1] += turn - length;
  int32_t r = length - bend_len[0] - bend_len[2];
  const int32_t s1 = random_below(r);
  r -= s1;
  const int32_t s2 = random_below(r);
  r -= s2;
  const int32_t s3 = random_below(r);
  // Places count squares still to go, so they run downward; taking off bend_len[0] keeps slot 1
  // behind the end of the first diagonal.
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
      // The corner square is optional, as without it the passage turns diagonally.
      if (i == 1 && next_random() % 3 == 0) draw_passage(p);
      for (int32_t k = 0; k < bend_len[i]; ++k) {
        step(side_step);
        draw_passage(p);
        if (i != 1) {
          --d;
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
