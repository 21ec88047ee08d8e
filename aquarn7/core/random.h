// The game's one way to the C runtime's random numbers, so tests can seed it.
#pragma once

#include <cstdint>

void seed_random(uint32_t seed);
// The next number of the C runtime's generator (0 to RAND_MAX).
int32_t next_random();
// A number from 0 to n - 1; 0 when n is 0 or less.
int32_t random_below(int32_t n);
