// Finding the room or passage that holds a square.
#pragma once

#include <records.h>

// The first of the nine rooms whose rectangle (walls included) holds `pos`,
// else the passage named by the square's passage number; none (with a
// message) for a square that is neither.
RoomRec *find_room_at(const GridPos &pos);
