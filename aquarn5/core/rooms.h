// The rooms of a normal level on their three-by-three grid, and the room
// lookups. The routines marked shared are compiled from aquarn7's
// rooms_shared.cpp against this header.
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

// Lays out, paints and populates the nine rooms of a normal level.
void build_level_rooms();
// A random square inside the room, walls excluded.
void pick_room_square(const RoomRec *room, GridPos *out);
// Enters a light-carrying monster at the front of the room's light list.
void add_room_light(RoomRec *room, CreatureRec *monster);
