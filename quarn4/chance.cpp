// The game's linear congruential generator and the dice built on it.
#include <chance.h>
#include <world.h>

constexpr uint32_t kMultiplier = 11109;
constexpr uint32_t kIncrement = 13849;
constexpr int kSpreadMinimum = 5;

int random_below(int n) {
  if (n == 0) return 0;
  uint32_t state = static_cast<uint32_t>(seed) * kMultiplier + kIncrement;
  seed = static_cast<int32_t>(state);
  int value = static_cast<int>((state >> 16) & 0xffff);
  // Both signs reduce by the magnitude: a negative n gives 0..-n-1.
  long magnitude = n < 0 ? -static_cast<long>(n) : n;
  return static_cast<int>(value % magnitude);
}

int roll_dice(int count, int sides) {
  int sum = 0;
  for (int i = 0; i < count; i++) sum += sides == 0 ? 1 : random_below(sides) + 1;
  return sum;
}

int spread_value(int n) {
  if (n < kSpreadMinimum) return n;
  return n + random_below(n / 5) - n / 10;
}
