// The passages that join the rooms of a level.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t passages_dug;  // passages of the level now built

// All passages of the level: a spanning tree over the grid, then a few more.
void connect_rooms();
// One passage between two rooms that are neighbours on the grid.
void dig_passage(int a, int b);
// A door, sometimes a secret one, in the room's wall at `pos`.
void place_room_door(RoomRec &room, GridPos pos);
