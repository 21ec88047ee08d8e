// Helpers of the rules: the look around the hero, directions, idle turns.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// Whether the creature may step onto the square: mode 1 reads the map, any
// other what is seen (a monster letter, else the map).
bool can_step_onto(int32_t y, int32_t x, int mode, const CreatureRec *creature);
// Updates what the hero sees around him.
void look_around(bool wake_monsters, bool forced);
// Asks for a direction into `direction`; false when refused.
bool ask_direction();
// One turn passes without an action of the hero.
void pass_idle_turn();
