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
// Whether the creature saves against the kind of danger (0 to 4).
bool roll_saving_throw(int32_t type, const CreatureRec *creature, int32_t modifier);
// Sets the hero's level from his experience; the experience where the next
// level begins.
uint32_t update_experience_level(bool reset_spent_points);
// Placeholder: the hero gains one experience level.
void gain_hero_level(bool report);
