// Passages: the corridors joining the nine room cells, their doors, and
// their numbering as room-like records.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t passage_count;  // the number of the passage being numbered
extern int32_t new_passage;    // the next flood fill starts a new passage

// Digs every corridor of the level and numbers the passages.
void connect_rooms();
// Digs the corridor between two adjacent cells.
void dig_passage(int a, int b);
// Puts a door (or a secret door) into the room's wall and records it.
void place_room_door(RoomRec &room, const GridPos &pos);
// Numbers the passage squares reached from (x, y) and collects their doors.
void label_passage_squares(int y, int x);
