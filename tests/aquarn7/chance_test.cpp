// The game's generator against the C library's: the same numbers, in the
// same order, for any seed, so seeded games stay as they were.
#include <chance.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Random, DrawsWhatTheLibraryGeneratorDraws) {
  // Zero (taken as one), small seeds, and seeds past the signed range,
  // which the seeding reads as negative.
  const uint32_t seeds[] = {0u, 1u, 7u, 12345u, 2147483647u, 2147483648u, 3000000000u, 4294967295u};
  for (uint32_t seed : seeds) {
    srand(seed);
    seed_random(seed);
    for (int i = 0; i < 1000; i++) ASSERT_EQ(next_random(), rand()) << "seed " << seed << " draw " << i;
    for (int n = 1; n < 200; n++) ASSERT_EQ(random_below(n), rand() % n) << "seed " << seed;
  }
}

TEST(Random, BelowOneIsZeroWithoutADraw) {
  seed_random(99);
  const int32_t first = next_random();
  seed_random(99);
  EXPECT_EQ(random_below(0), 0);
  EXPECT_EQ(random_below(-5), 0);
  EXPECT_EQ(next_random(), first);
}

}  // namespace
