// Armour worn and taken off.
#pragma once

// The "W" command.
void wear_command();
// The "T" command.
void remove_worn_command();
