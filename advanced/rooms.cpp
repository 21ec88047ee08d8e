// The room lookups and drawing. Each game's rooms.h gives the room table,
// the level's type and the generator.
#include <advanced/rooms.h>
#include <curses.h>
#include <rooms.h>

#include <cstdlib>

int32_t pick_random_room() {
  if (level_type != LEVEL_NORMAL) return 0;
  // A normal level always keeps at least six rooms, so this ends at once in
  // practice; the scan guards against a table with every room absent.
  for (int tries = 0; tries < 1000; ++tries) {
    int32_t r = next_random() % kRoomCount;
    if (!room_is_absent(rooms[r])) return r;
  }
  for (int32_t r = 0; r < kRoomCount; ++r)
    if (!room_is_absent(rooms[r])) return r;
  return 0;
}

void paint_room_walls(const RoomRec *room) {
  const int32_t left = room->x;
  const int32_t right = room->x + room->width - 1;
  const int32_t top = room->y;
  const int32_t bottom = room->y + room->height - 1;
  for (int32_t y = top + 1; y <= bottom - 1; ++y) mvaddch(y, left, '|');
  for (int32_t x = left; x <= right; ++x) mvaddch(bottom, x, '-');
  for (int32_t x = left; x <= right; ++x) mvaddch(top, x, '-');
  for (int32_t y = top + 1; y <= bottom - 1; ++y) mvaddch(y, right, '|');
  for (int32_t y = top + 1; y <= bottom - 1; ++y)
    for (int32_t x = left + 1; x <= right - 1; ++x) mvaddch(y, x, '.');
}

RoomRec *find_room_at(const GridPos *pos) {
  for (int32_t i = 0; i < kRoomCount; ++i) {
    RoomRec *room = &rooms[i];
    // An absent room keeps the size of an older level; it never holds a square.
    if (room_is_absent(*room)) continue;
    if (pos->x >= room->x && pos->x <= room->x + room->width - 1 && pos->y >= room->y &&
        pos->y <= room->y + room->height - 1)
      return room;
  }
  return nullptr;
}

void place_room_door(RoomRec *room, const GridPos *pos) {
  char door = '+';
  if (next_random() % 10 < depth - 1 && next_random() % 100 < 20) door = '&';
  mvaddch(pos->y, pos->x, door);
  ListNode *node = new_list_node(sizeof(GridPos));
  *static_cast<GridPos *>(node->data) = *pos;
  node->next = room->exits;
  if (room->exits != nullptr) room->exits->prev = node;
  room->exits = node;
}
