// The rooms of a level: laying them out with their gold and first monsters,
// painting them, and finding squares in them.
#pragma once

#include <records.h>

// The nine rooms with their gold and first monsters.
void build_level_rooms();
// Draws one room into the level map.
void paint_room_walls(const RoomRec &room);
// The index of a room that is not gone.
int pick_random_room();
// A random square strictly inside the room's walls.
GridPos pick_room_square(const RoomRec &room);
// A random floor square of a room; false when the level has none.
bool find_floor_square(GridPos *pos);
