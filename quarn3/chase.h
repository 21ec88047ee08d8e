// Monsters chasing their goals.
#pragma once

#include <records.h>

extern GridPos chase_target;  // the square the last chase step chose

// The daemon that moves every running monster.
void run_monster_turns(int);
// One chase step; -1 when the monster left play during its attack.
int step_chasing_monster(CreatureRec *monster);
// The monster at `pos` chases `goal`.
void rouse_monster_at(GridPos pos, GridPos *goal);
// Picks the next square toward `target` into chase_target; true when it is
// not the target yet.
bool choose_chase_square(CreatureRec *monster, GridPos target);
