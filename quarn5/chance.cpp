// The game's own random-number generator.
#include <chance.h>

// Steps one shared linear congruential state for each draw, so the same seed and the same calls
// give the same results.
uint32_t seed;

int random_below(int n) {
  if (n <= 0) return 0;
  seed = seed * 11109u + 13849u;
  return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
}

int roll_dice(int count, int sides) {
  int sum = 0;
  for (int i = 0; i < count; i++) sum += random_below(sides) + 1;
  return sum;
}

int spread_value(int n) { return n + random_below(n / 10) - n / 20; }
