// This game's bounded draw over the advanced games' one generator.
#include <chance.h>

int32_t random_below(int32_t n) { return n > 0 ? next_random() % n : 0; }
