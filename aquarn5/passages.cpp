// The digger of the passages of a normal level: a straight run with one
// sideways turn between two neighbouring cells (the spanning tree that calls
// it is in advanced/passages.cpp).
#include <chance.h>
#include <curses.h>
#include <game_state.h>
#include <messages.h>
#include <passages.h>
#include <rooms.h>

#include <algorithm>
#include <cstdlib>

namespace {

void draw_passage(GridPos p) { mvaddch(p.y, p.x, '#'); }

// The end of a passage: a door of a present room, the junction of an absent one.
void open_passage_end(RoomRec *room, const GridPos &p) {
  if (room_is_absent(*room))
    draw_passage(p);
  else
    place_room_door(room, &p);
}

}  // namespace

void dig_passage(int32_t a, int32_t b) {
  const int32_t lo = std::min(a, b);
  RoomRec *from = &rooms[lo];
  const bool right = std::max(a, b) == lo + 1;
  RoomRec *to = &rooms[right ? lo + 1 : lo + 3];

  GridPos start{from->x, from->y};
  GridPos end{to->x, to->y};
  GridPos step{};
  GridPos side{};
  int32_t side_count = 0;
  int32_t length = 0;
  if (right) {
    if (!room_is_absent(*from))
      start = GridPos{from->x + from->width - 1, from->y + 1 + random_below(from->height - 2)};
    if (!room_is_absent(*to)) end = GridPos{to->x, to->y + 1 + random_below(to->height - 2)};
    step = GridPos{1, 0};
    side = GridPos{0, start.y < end.y ? 1 : -1};
    side_count = std::abs(start.y - end.y);
    length = std::abs(start.x - end.x) - 1;
  } else {
    if (!room_is_absent(*from))
      start = GridPos{from->x + 1 + random_below(from->width - 2), from->y + from->height - 1};
    if (!room_is_absent(*to)) end = GridPos{to->x + 1 + random_below(to->width - 2), to->y};
    step = GridPos{0, 1};
    side = GridPos{start.x < end.x ? 1 : -1, 0};
    side_count = std::abs(start.x - end.x);
    length = std::abs(start.y - end.y) - 1;
  }
  const int32_t turn_at = 1 + random_below(length - 1);
  open_passage_end(from, start);
  open_passage_end(to, end);

  GridPos p = start;
  for (int32_t count = length; count >= 1; --count) {
    p = GridPos{p.x + step.x, p.y + step.y};
    if (count == turn_at && side_count > 0)
      for (int32_t k = 0; k < side_count; ++k) {
        draw_passage(p);
        p = GridPos{p.x + side.x, p.y + side.y};
      }
    draw_passage(p);
  }
  if (GridPos{p.x + step.x, p.y + step.y} != end)
    show_message("Warning, connectivity problem on this level.");
}
