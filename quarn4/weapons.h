// Weapons, throwing and dropping.
#pragma once

// Asks for a direction into direction_delta; false on escape.
bool ask_direction();
// The "t" command after the direction has been asked.
void throw_command(int dy, int dx);
// The "w" command.
void wield_command();
// The "d" command.
void drop_command();
