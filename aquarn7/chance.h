// This game's bounded draw over the advanced games' one generator.
#pragma once

#include <advanced/chance.h>

#include <cstdint>

// A number from 0 to n - 1; 0 when n is 0 or less.
int32_t random_below(int32_t n);
