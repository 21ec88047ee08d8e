// The rooms of a normal level on their three-by-three grid (the lookups are
// the advanced games' shared ones).
#pragma once

#include <advanced/rooms.h>
#include <chance.h>
#include <game_state.h>
#include <lists.h>
#include <records.h>

#include <cstdint>

// Lays out, paints and populates the nine rooms of a normal level.
void build_level_rooms();
// A random square inside the room, walls excluded.
void pick_room_square(const RoomRec *room, GridPos *out);
// Enters a light-carrying monster at the front of the room's light list.
void add_room_light(RoomRec *room, CreatureRec *monster);
