// The one way to the C runtime's random numbers (the numbers of srand and
// rand), through its reentrant form so a draw takes no lock; tests seed it.
#pragma once

#include <cstdint>

// Starts the generator over from `seed`, as srand(seed) would.
void seed_random(uint32_t seed);
// The next number of the generator (0 to 2^31 - 1), as rand() would give it.
int32_t next_random();
