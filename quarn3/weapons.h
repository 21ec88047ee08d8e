// Weapons, throwing, armour and eating.
#pragma once

#include <records.h>

extern int32_t group_counter;  // the last group number given to missiles

// The name of weapon kind `kind`; "weapon" for a kind outside the table.
const char *weapon_kind_name(int kind);
// True when a square near `pos` is free for an item; stores it in `spot`.
bool find_free_spot(GridPos pos, GridPos *spot, bool allow_passages);
// Fills the weapon fields of `item` from the weapon table row `kind`.
void set_weapon_stats(ItemRec *item, int kind);
// Asks for a direction; false on escape.
bool ask_direction();
void throw_command(int dy, int dx);
void wield_command();
void wear_command();
void remove_worn_command();
void drop_command();
void eat_command();

// Lays an item on a free square near its position, or destroys it.
void drop_object_near(ListNode *node, bool report);

extern GridPos direction_delta;  // the last direction ask_direction gave
