// Redrawing what the hero sees around him, waking the monsters of a room, and
// whether he sees a square or a monster.
#pragma once

#include <look_around.h>
#include <records.h>

// Whether the hero is blind.
bool hero_is_blind();
// Whether the hero sees the square: not blind, and near him or in his lit room.
bool hero_sees_square(const GridPos &pos);
// Wakes the monsters standing in a room (walls included).
void rouse_room_monsters(const RoomRec &room);
// Whether the hero sees the monster: not blind, the monster not invisible
// unless he sees invisible, and within one square or in his lit room.
bool is_monster_visible(const EntityRec &monster);
