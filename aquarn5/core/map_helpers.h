// Map rules shared with aquarn7 and compiled from its map_helpers_shared.cpp
// against this header, and the map services the shared timed routines call.
#pragma once

#include <helpers.h>  // can_step_onto
#include <records.h>
#include <wizard.h>  // teleport_hero

#include <cstdint>

// Shared: when `held` is held, frees it: the count of `holders` becomes 0,
// every monster of `monsters` that holds it may seize again, and none
// suffocates it any longer.
void free_from_holds(CreatureRec *held, ListNode *monsters, int32_t *holders);
// Shared: a diagonal step is refused when exactly one of its two corner
// squares can be stepped onto.
bool check_diagonal_step(GridPos from, GridPos to, const CreatureRec *creature);
// Shared: the wall character a secret door shows: "-" on its room's top or
// bottom line, else "|".
int choose_wall_char(int32_t y, int32_t x);
