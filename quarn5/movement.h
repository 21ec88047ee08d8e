// The hero's movement, and the random step of a confused creature.
#pragma once

#include <records.h>

// One step; dy and dx in -1..1.
void move_hero(int dy, int dx);
// Marks the hero's square where a run turned.
void mark_turn_point();
// A random neighbour square the creature may take, or its own square.
GridPos pick_random_step(const EntityRec *creature);
