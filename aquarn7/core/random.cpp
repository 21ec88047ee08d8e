// Random numbers through the C runtime's generator.
#include <random.h>

#include <cstdlib>

void seed_random(uint32_t seed) { srand(seed); }

int32_t next_random() { return rand(); }

int32_t random_below(int32_t n) { return n > 0 ? rand() % n : 0; }
