// Helpers of the rules: whether a square can be stepped onto, the direction
// prompt, the text of a found trap, and a turn without an action.
#pragma once

#include <records.h>

#include <cstdint>

// Modes of can_step_onto: the map itself, or what is seen (the monster
// window, or the map where that is blank).
constexpr int32_t kMapMode = 1;
constexpr int32_t kSeenMode = 2;

// Whether the creature (or none) may step onto the square.
bool can_step_onto(int32_t y, int32_t x, int32_t mode, const CreatureRec *creature);
// Asks for a direction into `direction`; false on escape. A confused or
// dancing hero mostly gets a random one.
bool ask_direction();
// What finding the trap says; null for a character that is no trap.
const char *name_trap_kind(int ch);
// One turn passes without an action of the hero.
void pass_idle_turn();
// The monster standing on the square, or null.
CreatureRec *find_monster_at(int32_t y, int32_t x);
