// Weapons, throwing and dropping.
#pragma once

#include <records.h>

constexpr int kArrowKind = 3;

// Asks for a direction into direction_delta; false on escape.
bool ask_direction();
// The "t" command after the direction has been asked.
void throw_command(int dy, int dx);
// The "w" command.
void wield_command();
// The "d" command.
void drop_command();
// Copies the weapon table's values for `kind` into `item`.
void set_weapon_stats(EntityRec *item, int kind);
// Puts a landed or dropped object onto a free square near its position, or
// destroys it.
void drop_object_near(EntityRec *item, bool announce);
