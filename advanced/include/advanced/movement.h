// Room light: whether a room counts as lit, and lighting or darkening the
// hero's room.
#pragma once

#include <records.h>

// Whether a room counts as lit.
bool is_room_lit(const RoomRec *room);
// Lights (or darkens) the hero's room; true when something showed.
bool set_room_light(bool bright, bool darken);
