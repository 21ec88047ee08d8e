// Redrawing what the hero sees around him, and waking the monsters of a room.
#pragma once

#include <look_around.h>
#include <records.h>

// Whether the hero is blind.
bool hero_is_blind();
// Whether the hero sees the square: not blind, and near him or in his lit room.
bool hero_sees_square(const GridPos &pos);
// Wakes the monsters standing in a room (walls included).
void rouse_room_monsters(const RoomRec &room);
