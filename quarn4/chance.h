// The game's own random generator and dice; every chance of the game goes
// through this one state, in the game's order of draws.
#pragma once

#include <cstdint>

// 0 for n = 0 (no draw), else 0..n-1 (0..-n-1 for a negative n).
int random_below(int n);
// The sum of `count` throws of a die of `sides` faces; a 0-sided die gives 1
// without a draw.
int roll_dice(int count, int sides);
// n + rnd(n / 5) - n / 10: a value near n; n itself for n below 5.
int spread_value(int n);
