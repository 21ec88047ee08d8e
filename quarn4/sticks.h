// Wands and staffs, and the flying bolt they share with the dragon's flame.
#pragma once

#include <records.h>

// A new stick's damage texts, bonuses and charges.
void prepare_new_stick(EntityRec *item);
// The "z" command, after the direction has been asked.
void zap_command();
// Spreads half the hero's hit points as damage over the monsters near him.
void zap_drain_life();
// A bolt named `name` ("bolt", "flame" or "ice") flies from `start` by the
// steps of `direction`, bouncing off walls.
void launch_bolt(const GridPos &start, GridPos direction, const char *name);
