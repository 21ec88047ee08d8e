// The rooms of a level and the room lookups. The routines marked shared are
// compiled from aquarn7's rooms_shared.cpp against this header.
#pragma once

#include <game_state.h>
#include <lists.h>
#include <random.h>
#include <records.h>

#include <cstdint>

inline bool room_is_absent(const RoomRec &room) { return (room.flags & ROOM_ABSENT) != 0; }

// Shared: a random room index without ROOM_ABSENT; 0 on every level that is not normal.
int32_t pick_random_room();
// Shared: draws the room's walls and floor on the standard screen.
void paint_room_walls(const RoomRec *room);
// Shared: the first present room whose rectangle, walls included, holds the position.
RoomRec *find_room_at(const GridPos *pos);
// Shared: draws a door or secret door at the position and records it in the room's exits.
void place_room_door(RoomRec *room, const GridPos *pos);

// A random square inside the room, walls excluded.
void pick_room_square(const RoomRec *room, GridPos *out);

// Placeholders until the rooms and passages are built.
// Lays out, paints and populates the nine rooms.
void build_level_rooms();
// Digs the passages.
void connect_rooms();
