// The rooms of a level: laying them out, painting them, and drawing a room as
// the hero enters and leaves it.
#pragma once

#include <records.h>

// The index of a random room that is not gone.
int pick_random_room();
// A random square inside the room's walls (column drawn first).
GridPos pick_room_square(const RoomRec &room);
// A square inside the walls showing ".", after bounded random draws; else
// the first such square by a scan; false when the room has none.
bool find_floor_in_room(const RoomRec &room, GridPos *out);
// Whether `pos` lies inside the room's walls.
bool inside_walls(const RoomRec &room, const GridPos &pos);

// Lays out the nine room cells with their gold and monsters.
void build_level_rooms();
// Draws a room's walls, floor and gold into the map.
void paint_room_walls(const RoomRec &room);
// The hero enters the room at `pos`: it becomes his room, its monsters wake
// and a lit room is drawn.
void light_entered_room(const GridPos &pos);
// The hero leaves his room through the door at `door`: what a dark room
// showed is blanked and its monsters wake.
void darken_left_room(const GridPos &door);
