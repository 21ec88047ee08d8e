// Routines of other parts of the game that reading and zapping call, as
// plain placeholders until those parts are built: lighting the hero's room
// and identifying a pack item.
#pragma once

#include <records.h>

// Lights (or, with `darken`, darkens) the hero's room; whether anything
// changed. Placeholder: says nothing happens and changes nothing.
bool set_room_light(bool bright, bool darken);
// Identifies the node's item, or asks for one when none is given.
// Placeholder: the item (asked for when none is given) gets its known flag.
void identify_pack_item(ListNode *node);
