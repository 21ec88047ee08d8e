/*
 * Checks dice and random numbers against fixed seeds. Each test sets the global seed, draws, and
 * often compares the seed left behind as well, so a missing or extra draw shows.
 */
#include <chance.h>
#include <gtest/gtest.h>

namespace {

TEST(RandomBelow, FollowsTheGeneratorFormula) {
  // seed = seed * 11109 + 13849 (mod 2^32); result = (seed >> 16) mod n.
  struct Draw {
    int n;
    int result;
    uint32_t seed_after;
  } draws[] = {
      {100, 1, 91612u},    {100, 29, 1017731557u},   {10, 0, 1625957490u},
      {6, 1, 2424290579u}, {1000, 503, 1999110040u},
  };
  // Each draw goes on from the seed before it. First: 7 * 11109 + 13849 = 91612, and 91612 >> 16
  // is 1.
  seed = 7;
  for (const Draw &d : draws) {
    EXPECT_EQ(random_below(d.n), d.result);
    EXPECT_EQ(seed, d.seed_after);
  }
}

TEST(RandomBelow, NoRangeDrawsNothing) {
  for (int n : {0, -1, -100}) {
    seed = 12345;
    EXPECT_EQ(random_below(n), 0) << n;
    EXPECT_EQ(seed, 12345u) << n;
  }
}

TEST(RollDice, SumsOneDrawPerDie) {
  seed = 7;
  int first = random_below(6) + 1;
  int second = random_below(6) + 1;
  seed = 7;
  EXPECT_EQ(roll_dice(2, 6), first + second);

  seed = 99;
  EXPECT_EQ(roll_dice(0, 6), 0);
  // Each die adds 1 to its draw, and a draw without a range is 0.
  EXPECT_EQ(roll_dice(3, 0), 3);  // dice without sides count 1 and draw nothing
  EXPECT_EQ(seed, 99u);
}

TEST(SpreadValue, StaysNearItsValue) {
  seed = 7;
  for (int i = 0; i < 200; i++) {
    int v = spread_value(70);
    EXPECT_GE(v, 67);
    EXPECT_LE(v, 73);
  }
  seed = 5;
  EXPECT_EQ(spread_value(9), 9);  // 9 / 10 is 0: no draw
  EXPECT_EQ(seed, 5u);
}

}  // namespace
