// Building a level: rooms, passages, objects, stairs, traps and the hero.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t trap_count;           // traps made on this level
extern int32_t levels_without_food;  // rises with each level built

// Builds the level numbered `depth` and puts the hero on it.
void build_level();
// The objects of a new level.
void place_level_items();
// Fills a random room with objects and mean monsters from the next level.
void fill_treasure_room();
// Frees every monster with its pack and every object of the level.
void free_level_records();
