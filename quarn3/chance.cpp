// The generator: a 32-bit linear congruence whose bits 1 to 14 give each draw.
#include <chance.h>

int32_t seed;
int32_t dungeon_number;

constexpr uint32_t kMultiplier = 11109;
constexpr uint32_t kIncrement = 13849;
constexpr uint32_t kDrawMask = 0x3fff;

int random_below(int n) {
  if (n == 0) return 0;
  seed = static_cast<int32_t>(static_cast<uint32_t>(seed) * kMultiplier + kIncrement);
  int draw = static_cast<int>((static_cast<uint32_t>(seed) >> 1) & kDrawMask);
  return draw % n;
}

int roll_dice(int count, int sides) {
  int sum = 0;
  for (int i = 0; i < count; i++) sum += sides == 0 ? 1 : random_below(sides) + 1;
  return sum;
}
