// The game's own random-number generator; every chance goes through it.
#pragma once

#include <cstdint>

extern uint32_t seed;  // state of the generator; saved with the game

// 0..n-1; 0 without a draw when n is 0 or less.
int random_below(int n);

// The sum of `count` dice of `sides` sides; a die of no sides counts 1.
int roll_dice(int count, int sides);

// A value near n: n + random_below(n / 10) - n / 20.
int spread_value(int n);
