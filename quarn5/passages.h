// The passages of a level: a spanning tree over the 3 x 3 grid of rooms and a
// few extra passages, each a straight run with one sideways jog, their doors,
// and the numbering that lets the game treat a passage like a room.
#pragma once

#include <records.h>

extern int passage_number;  // the number being given
extern int new_passage;     // the next unnumbered square starts a new number

// All passages of the level, then their numbers.
void connect_rooms();
// One passage between the grid neighbours a and b.
void dig_passage(int a, int b);
// Makes one passage square; deeper down some stay hidden.
void mark_passage_cell(GridPos pos);
// Makes a door in a room's wall (some secret) and records it as an exit.
void place_room_door(RoomRec *room, GridPos pos);
// Numbers the connected stretch of passage around line y, column x.
void label_passage_squares(int y, int x);
