// Weapons and throwing: wield, drop and throw, the flight of a thrown object
// and where things land.
#pragma once

#include <records.h>

extern int32_t group_counter;    // the last group number given to missiles
extern GridPos direction_delta;  // the last direction ask_direction gave

// The name of weapon kind `kind`; "weapon" for a kind outside the table.
const char *weapon_kind_name(int kind);
// Fills the weapon fields of `item` from the weapon table row `kind`.
void set_weapon_stats(ItemRec *item, int kind);
// True when a square around `pos` (not the hero's) is floor, or a passage
// with `allow_passages`; one of them is stored in `spot`.
bool find_free_spot(GridPos pos, GridPos *spot, bool allow_passages);
// Asks for a direction into direction_delta; false on escape.
bool ask_direction();
// True (with a message) when the item is worn, wielded or on a hand.
bool is_item_in_use(const ItemRec *item);
// True when the item may be let go; an item in use stops being used. A
// cursed item in use is refused with a message.
bool release_item_check(ItemRec *item);
void wield_command();
void drop_command();
void throw_command(int dy, int dx);
// Moves the item from the hero's square along the delta to where it stops.
void fly_thrown_object(ItemRec *item, int dy, int dx);
// The hero's missile strikes at (y, x); true on a hit.
bool strike_with_missile(int y, int x, ItemRec *item);
// Lays an item on a free square near its position, or destroys it (saying so
// with `report`).
void drop_object_near(ListNode *node, bool report);
