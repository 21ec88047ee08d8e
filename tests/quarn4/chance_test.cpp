/*
 * Pins the random generator to worked values and the helpers built on it to their ranges. They
 * share the global seed, so a test sets it first and the order of the draws decides the results.
 */
#include <chance.h>
#include <gtest/gtest.h>
#include <world.h>

namespace {

TEST(RandomBelow, FollowsTheGeneratorFromAFixedSeed) {
  // Worked out by hand from seed = seed * 11109 + 13849, top 16 bits mod n.
  struct Case {
    int n;
    int expected;
  } cases[] = {{100, 7}, {100, 1}, {100, 45}, {6, 3}, {20, 6}, {1000, 50}, {-10, 8}};
  // The first step gives 42 * 11109 + 13849 = 480427, whose top 16 bits are 7. The second gives
  // 15901, and mod 100 that is 1.
  seed = 42;
  for (const Case &c : cases) EXPECT_EQ(random_below(c.n), c.expected) << c.n;
  EXPECT_EQ(seed, -1748312107);  // the state wraps in 32 bits
}

TEST(RandomBelow, ZeroAndZeroSidedDiceDrawNothing) {
  seed = 12345;
  EXPECT_EQ(random_below(0), 0);
  // A die without sides counts as 1, so three of them make 3.
  EXPECT_EQ(roll_dice(3, 0), 3);
  EXPECT_EQ(roll_dice(0, 6), 0);
  EXPECT_EQ(seed, 12345);
}

TEST(RandomBelow, NegativeBoundsStayInRange) {
  seed = 99;
  for (int i = 0; i < 200; i++) {
    int value = random_below(-7);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 7);
  }
}

TEST(RollDice, SumsWithinTheirRange) {
  seed = 3;
  for (int i = 0; i < 200; i++) {
    int value = roll_dice(2, 6);
    EXPECT_GE(value, 2);
    EXPECT_LE(value, 12);
  }
}

TEST(SpreadValue, StaysNearItsValue) {
  seed = 5;
  // A tenth of 4 rounds down to 0, which leaves nothing to spread; for 1300 it is 130 and the
  // lowest result is 1170.
  EXPECT_EQ(spread_value(4), 4);
  for (int i = 0; i < 200; i++) {
    int value = spread_value(1300);
    EXPECT_GE(value, 1170);
    EXPECT_LE(value, 1429);
  }
}

}  // namespace
