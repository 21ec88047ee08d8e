// Wands and staffs, and the flying bolt they share with the dragon's flame.
#pragma once

#include <records.h>

// The "z" command, after the direction has been asked.
void zap_command();
// A bolt named `name` ("bolt", "flame" or "ice") flies from `start` by the
// steps of `direction`, bouncing off walls.
void launch_bolt(const GridPos &start, GridPos direction, const char *name);
