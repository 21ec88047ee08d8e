// The game's own random-number generator and dice.
#pragma once

#include <cstdint>

extern int32_t seed;            // the generator's state
extern int32_t dungeon_number;  // the value seed was first loaded with

// A number in 0..n-1; 0 without a draw when n is 0.
int random_below(int n);
// The sum of `count` dice of `sides` sides; a die of no sides counts 1.
int roll_dice(int count, int sides);
