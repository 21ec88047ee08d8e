// Rooms and passages of a level.
// The layout and the passages are placeholders until this part is built;
// pick_room_square is whole.
#include <rooms.h>

void pick_room_square(const RoomRec *room, GridPos *out) {
  out->x = room->x + 1 + (room->width > 2 ? next_random() % (room->width - 2) : 0);
  out->y = room->y + 1 + (room->height > 2 ? next_random() % (room->height - 2) : 0);
}

void build_level_rooms() {}
void connect_rooms() {}
