// The map's questions: what a square holds and shows, the room or passage
// holding it, and whether a creature may step onto it.
#pragma once

#include <records.h>

// The squared distance between two squares.
inline int distance_squared(const GridPos &a, const GridPos &b) {
  int dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The first object lying at `pos` on the level, or none.
EntityRec *find_object_at(const GridPos &pos);
// Whether a scroll of scare monster lies at `pos`.
bool scare_monster_lies_at(const GridPos &pos);
// What a square shows: the standing monster's character, else the map
// character; rock off the map.
int char_shown_at(int x, int y);
// The first of the nine rooms whose rectangle (walls included) holds `pos`,
// else the passage named by the square's passage number; none (with a
// message) for a square that is neither.
RoomRec *find_room_at(const GridPos &pos);
// False for rock, walls and monster letters; true for what a creature may
// step onto.
bool can_step_onto(int map_char);
// Whether a step between two neighbouring squares is allowed: a diagonal
// step never cuts the corner of a wall or rock.
bool check_diagonal_step(const GridPos &from, const GridPos &to);
