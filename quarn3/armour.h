// Putting armour on and taking it off.
#pragma once

// The "W" and "T" commands.
void wear_command();
void remove_worn_command();
