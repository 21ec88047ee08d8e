// The room grid of a level: the nine-room table and the room lookups. The
// routines marked shared live in rooms_shared.cpp, compiled in the same form
// into every game whose own rooms.h declares these names.
#pragma once

#include <lists.h>
#include <random.h>
#include <records.h>

#include <cstdint>

constexpr int kRoomCount = 9;

extern RoomRec rooms[kRoomCount];
// Level types, the values of level_type.
constexpr int32_t LEVEL_NORMAL = 0;
constexpr int32_t LEVEL_TRADING_POST = 1;
constexpr int32_t LEVEL_MAZE = 2;
constexpr int32_t LEVEL_OUTDOOR = 3;
extern int32_t level_type;
extern int32_t depth;

inline bool room_is_absent(const RoomRec &room) { return (room.flags & ROOM_ABSENT) != 0; }

// Shared: a random room index without ROOM_ABSENT; 0 on every level that is not normal.
int32_t pick_random_room();
// Shared: draws the room's walls and floor on the standard screen.
void paint_room_walls(const RoomRec *room);
// Shared: the first present room whose rectangle, walls included, holds the position.
RoomRec *find_room_at(const GridPos *pos);
// Shared: draws a door or secret door at the position and records it in the room's exits.
void place_room_door(RoomRec *room, const GridPos *pos);

// Lays out and draws the nine rooms of a normal level, with their gold and monsters.
void build_level_rooms();
// Picks floor squares inside the room until one is found; after a generous
// number of picks the first floor square of a scan serves. False when the room
// has no floor left at all.
bool pick_room_floor(const RoomRec *room, GridPos *out);
// A random square inside the room, walls excluded.
void pick_room_square(const RoomRec *room, GridPos *out);
// The square one step inside the room from a square of its wall line, or null.
GridPos *find_door_inner_square(const RoomRec *room, const GridPos *pos);
