// Monsters chasing their goals, and the rule for diagonal steps.
#pragma once

#include <records.h>

// The daemon that moves the level's monsters.
void run_monster_turns(int);
// True for a straight step, or a diagonal one whose two corner squares of
// the level map can both be stepped onto.
bool check_diagonal_step(GridPos from, GridPos to);
