// Level building.
#include <curses.h>
#include <levels.h>
#include <world.h>

#include <cstring>

namespace {

constexpr GridPos kStandInCorner{30, 8};
constexpr GridPos kStandInSize{20, 8};

}  // namespace

// Placeholder until level building: one lit room of floor in the middle of
// rock, with the stairs, and the hero inside it.
void build_level() {
  memset(map_chars, ' ', sizeof map_chars);
  memset(map_flags, SQ_REAL, sizeof map_flags);
  memset(map_monsters, 0, sizeof map_monsters);
  for (RoomRec &room : rooms) room = RoomRec{};
  for (RoomRec &passage : passages) passage = RoomRec{};
  RoomRec &room = rooms[4];
  room.pos = kStandInCorner;
  room.size = kStandInSize;
  for (int x = room.pos.x; x < room.pos.x + room.size.x; x++) {
    for (int y = room.pos.y; y < room.pos.y + room.size.y; y++) {
      bool top_or_bottom = y == room.pos.y || y == room.pos.y + room.size.y - 1;
      bool side = x == room.pos.x || x == room.pos.x + room.size.x - 1;
      map_chars[square_index(x, y)] = top_or_bottom ? '-' : side ? '|' : '.';
    }
  }
  map_chars[square_index(room.pos.x + room.size.x - 3, room.pos.y + 2)] = '%';
  hero.c.pos = GridPos{static_cast<int8_t>(room.pos.x + 2), static_cast<int8_t>(room.pos.y + 2)};
  hero.c.room = &room;
  if (depth > max_depth) max_depth = depth;
  clear();
  for (int x = 0; x < kMapWidth; x++)
    for (int y = 1; y < kMapHeight; y++) {
      uint8_t shown = map_chars[square_index(x, y)];
      if (shown != ' ') mvaddch(y, x, shown);
    }
}
