// Monsters chasing their goals: the monster daemon, one chase step, the
// choice of the next square and of a goal.
#pragma once

#include <records.h>

// The daemon that moves every running monster.
void run_monster_turns(int);
// One chase step of `monster`; -1 when it left the level during the step.
int step_chasing_monster(EntityRec *monster);
// Sets chase_square to the best neighbour toward `target`; true while the
// monster is still short of it.
bool choose_chase_square(EntityRec *monster, const GridPos &target);
// The goal of a monster that starts or changes its chase.
GridPos *pick_monster_goal(const EntityRec &monster);

// Every monster heading for `target` heads for the hero instead; called by
// whoever takes a goal's object or monster off the level.
void forget_goal_target(const GridPos *target);
// A monster about to be freed: goals on it are reset and the monster walk
// never reaches it.
void forget_monster(EntityRec *monster);
