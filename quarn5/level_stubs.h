// Routines of modules not built yet that level building, movement, traps and
// the timed routines call. Each stands as a placeholder (level_stubs.cpp)
// until its own module arrives and takes over its declaration and body.
#pragma once

#include <records.h>

// Monster kinds and creation.
#include <monsters.h>

// Potions, rings and timed effects.
int compute_ring_food_cost(int hand);
// Shows (off = 0) or hides (off = 1) the sensed monsters; returns how many
// of those shown lie out of the hero's normal sight.
int toggle_monster_display(int off);
void change_strength(int amount);
void end_monster_detection(int);

// Combat.
#include <combat.h>

// Weapons: puts an item down on a free square near its position, or destroys it.
void drop_object_near(EntityRec *item, int report);
