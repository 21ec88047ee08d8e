// The room lookups and drawing both advanced games share over their own
// room tables.
#pragma once

#include <records.h>

#include <cstdint>

inline bool room_is_absent(const RoomRec &room) { return (room.flags & ROOM_ABSENT) != 0; }

// A random room index without ROOM_ABSENT; 0 on every level that is not normal.
int32_t pick_random_room();
// Draws the room's walls and floor on the standard screen.
void paint_room_walls(const RoomRec *room);
// The first present room whose rectangle, walls included, holds the position.
RoomRec *find_room_at(const GridPos *pos);
// Draws a door or secret door at the position and records it in the room's exits.
void place_room_door(RoomRec *room, const GridPos *pos);
