// Rooms and passages of a level: the nine-room table and the room lookups
// (pick_random_room, paint_room_walls, find_room_at and place_room_door are
// compiled from the shared room routines).
// The layout and the passages are placeholders until this part is built.
#pragma once

#include <game_state.h>
#include <lists.h>
#include <random.h>
#include <records.h>

#include <cstdint>

constexpr int kRoomCount = 9;

extern RoomRec rooms[kRoomCount];

inline bool room_is_absent(const RoomRec &room) { return (room.flags & ROOM_ABSENT) != 0; }

// A random room index without ROOM_ABSENT; 0 on every level that is not ordinary.
int32_t pick_random_room();
// Draws the room's walls and floor on the standard screen.
void paint_room_walls(const RoomRec *room);
// The first present room whose rectangle, walls included, holds the position.
RoomRec *find_room_at(const GridPos *pos);
// Draws a door or secret door at the position and records it in the room's exits.
void place_room_door(RoomRec *room, const GridPos *pos);

// A random square inside the room, walls excluded.
void pick_room_square(const RoomRec *room, GridPos *out);

// Lays out, paints and populates the nine rooms.
void build_level_rooms();
// Digs the passages.
void connect_rooms();
