// This game's bounded draw and dice over the advanced games' one generator.
#include <chance.h>

int32_t random_below(int32_t n) {
  const int32_t r = next_random();
  return n != 0 ? r % n : 0;
}

int32_t roll_dice(int32_t count, int32_t sides) {
  int32_t sum = 0;
  for (int32_t i = 0; i < count; i++) sum += 1 + (sides != 0 ? next_random() % sides : 0);
  return sum;
}
