// The room grid of a level: the nine-room table, the level's type and depth,
// and building the rooms (the lookups are the advanced games' shared ones).
#pragma once

#include <advanced/rooms.h>
#include <chance.h>
#include <lists.h>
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
