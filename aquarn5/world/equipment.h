// Eating, wielding, wearing and the armour class.
// Placeholders until this part of the game is built.
#pragma once

#include <cstdint>

// Whether a ring of the kind is worn.
bool hero_wears_ring(int32_t kind);
// Whether the worn miscellaneous slot holds an item of the kind.
bool hero_wears_misc(int slot, int32_t kind);
// The "e" command.
void eat_command();
// The "w" command.
void wield_command();
// The "W" command.
void wear_command();
// The "T" command.
void remove_worn_command();
// Recomputes the hero's load (and capacity when asked).
void update_encumbrance(bool recompute_capacity);
// The hero's capacity.
int32_t compute_carry_capacity();
