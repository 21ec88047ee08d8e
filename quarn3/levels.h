// Building the levels of the dungeon into the standard screen.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t max_depth;  // the deepest level reached
extern int32_t no_food;    // levels built since food was last made

// A whole new level for the current depth, with the hero placed on it.
void build_level();
// build_level for the first level, on the level windows and screen just
// made (blank, nothing refreshed yet).
void build_first_level();
// The nine rooms with their gold and first monsters.
void build_level_rooms();
// Draws one room into the level map.
void paint_room_walls(const RoomRec &room);
// The index of a room that is not gone.
int pick_random_room();
// A random square strictly inside the room's walls.
GridPos pick_room_square(const RoomRec &room);
// The level's items and, deep enough, the amulet.
void place_level_items();
// A random floor square of a room; false when the level has none.
bool find_floor_square(GridPos *pos);
