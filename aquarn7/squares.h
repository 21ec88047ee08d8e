// What a square holds and whether a creature may step onto it: the map
// character, the monster letter over it, what the hero's view shows there,
// the monster and the item lying there, whether it lies on the map, and a
// free square near another.
#pragma once

#include <advanced/squares.h>
#include <records.h>

#include <cstdint>

// The nine step offsets in the order the free-square search and the confused
// direction draw from them.
extern const GridPos step_offsets[9];

// Whether the monster window holds anything but a blank on a square.
bool has_monster_char(int32_t y, int32_t x);
// The monster standing on a square, or null.
CreatureRec *find_monster_at(int32_t y, int32_t x);
// The first item of the level lying on a square, or null.
ListNode *find_item_at(int32_t y, int32_t x);
// A floor, passage or item square up to `count` steps from the position in
// one of nine random directions, or null. The result is overwritten by the
// next call.
const GridPos *find_free_spot(const GridPos *pos, int32_t count);
// Whether the creature may step onto a square. Mode 1 reads the map alone;
// the others see monsters too, and mode 3 lets a creature onto its goal or a
// charmed one onto a foe. A null creature (a spot for a monster yet to be
// made) has no powers: walls refuse it.
bool can_step_onto(int32_t y, int32_t x, int32_t mode, const CreatureRec *creature);
