// The hero's steps and runs, and random steps of a confused creature.
#pragma once

#include <records.h>

extern GridPos step_target;  // the square the hero is stepping to
extern GridPos random_step;  // the square pick_random_step chose

// One step of the hero by the deltas: doors, traps, objects, an attack on a
// monster in the way, and the bends of a passage with "passgo".
void move_hero(int dy, int dx);
// A random neighbouring square the creature may step to, else its own.
GridPos pick_random_step(const EntityRec &creature);
// Marks the hero's square as a place where a run turned.
void mark_turn_point();
