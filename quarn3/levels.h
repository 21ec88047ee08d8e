// Building the levels of the dungeon into the standard screen.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t no_food;    // levels built since food was last made

// A whole new level for the current depth, with the hero placed on it.
void build_level();
// build_level for the first level, on the level windows and screen just
// made (blank, nothing refreshed yet).
void build_first_level();
// The level's items and, deep enough, the amulet.
void place_level_items();
