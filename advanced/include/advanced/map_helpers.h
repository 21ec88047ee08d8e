// Map rules both advanced games share: the holds on the hero, the diagonal
// step and the wall a secret door shows.
#pragma once

#include <records.h>

#include <cstdint>

// When `held` is held, frees it: the count of `holders` becomes 0, every
// monster of `monsters` that holds it may seize again, and none suffocates it
// any longer.
void free_from_holds(CreatureRec *held, ListNode *monsters, int32_t *holders);
// A diagonal step is refused when exactly one of its two corner squares can
// be stepped onto.
bool check_diagonal_step(GridPos from, GridPos to, const CreatureRec *creature);
// The wall character a secret door shows: "-" on its room's top or bottom
// line, else "|".
int choose_wall_char(int32_t y, int32_t x);
