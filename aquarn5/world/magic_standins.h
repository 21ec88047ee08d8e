// Routines of other parts of the game that reading and zapping call, as
// plain placeholders until those parts are built: the hero's melee blow,
// slowing the hero, lighting the hero's room and identifying a pack item.
#pragma once

#include <records.h>

// The hero attacks the monster at the square with the weapon (a copy the
// caller owns). Placeholder: does nothing.
void attack_monster_at(GridPos position, ItemRec *weapon);
// Slows the hero as a potion of slowness does. Placeholder: does nothing.
void slow_down_hero();
// Lights (or, with `darken`, darkens) the hero's room; whether anything
// changed. Placeholder: says nothing happens and changes nothing.
bool set_room_light(bool bright, bool darken);
// Identifies the node's item, or asks for one when none is given.
// Placeholder: the item (asked for when none is given) gets its known flag.
void identify_pack_item(ListNode *node);
