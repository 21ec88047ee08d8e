// Room lookup by position.
#include <messages.h>
#include <rooms.h>
#include <world.h>

RoomRec *find_room_at(const GridPos &pos) {
  for (RoomRec &room : rooms) {
    if (room.pos.x <= pos.x && pos.x < room.pos.x + room.size.x && room.pos.y <= pos.y &&
        pos.y < room.pos.y + room.size.y)
      return &room;
  }
  if (on_map(pos.x, pos.y)) {
    uint8_t flags = map_flags[square_index(pos.x, pos.y)];
    int number = flags & SQ_PASSAGE_NUMBER;
    // A number past the last passage names no record.
    if ((flags & SQ_PASSAGE) != 0 && number <= kMaxPassageNumber) return &passages[number];
  }
  show_message("in some bizarre place (%d, %d)", pos.y, pos.x);
  return nullptr;
}
