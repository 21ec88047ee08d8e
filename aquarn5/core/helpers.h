// Helpers of the rules: the character at a square, whether a creature may
// step onto it, the look around the hero, directions, idle turns.
// Placeholders until this part of the game is built; char_at and
// can_step_onto are plain stand-ins that read the windows.
#pragma once

#include <records.h>

#include <cstdint>

// What stands at the square: the monster window's letter, else the map's character.
int char_at(int32_t y, int32_t x);
// Whether the creature may step onto the square: mode 1 reads the map, other
// modes char_at. Rock, secret doors and walls refuse all but wall walkers;
// a monster letter refuses the step.
bool can_step_onto(int32_t y, int32_t x, int32_t mode, const CreatureRec *creature);
// Updates what the hero sees around him.
void look_around(bool wake_monsters, bool forced);
// Asks for a direction into `direction`; false when refused.
bool ask_direction();
// One turn passes without an action of the hero.
void pass_idle_turn();
