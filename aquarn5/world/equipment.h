// Eating, wielding, wearing and the armour class.
// Placeholders until this part of the game is built.
#pragma once

#include <game_state.h>  // the worn slots

#include <cstdint>

// The "e" command.
void eat_command();
// The "w" command.
void wield_command();
// The "W" command.
void wear_command();
// The "T" command.
void remove_worn_command();
// The hero's capacity.
int32_t compute_carry_capacity();
