// This game's bounded draw and dice over the advanced games' one generator.
#pragma once

#include <advanced/chance.h>

#include <cstdint>

// rand() % n; a modulus of 0 reads as 0 (the number is drawn all the same).
int32_t random_below(int32_t n);
// The sum of `count` dice; each adds 1 plus rand() % sides when `sides` is
// not 0, so negative sides roll 1 to their absolute value.
int32_t roll_dice(int32_t count, int32_t sides);
