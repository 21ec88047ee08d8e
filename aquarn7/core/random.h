// The game's one source of random numbers, so tests can seed it: the C
// runtime's generator (the numbers of srand and rand), through its reentrant
// form so a draw takes no lock.
#pragma once

#include <cstdint>

void seed_random(uint32_t seed);
// The next number of the generator (0 to 2^31 - 1), as rand() would give it.
int32_t next_random();
// A number from 0 to n - 1; 0 when n is 0 or less.
int32_t random_below(int32_t n);
