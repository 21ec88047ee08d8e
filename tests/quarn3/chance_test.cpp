/*
 * Pins the generator to exact numbers: each test sets the global `seed`, draws through
 * random_below or roll_dice, and compares the results, so a change to the arithmetic or to the
 * number of draws shows up here.
 */
#include <chance.h>
#include <gtest/gtest.h>

namespace {

TEST(Generator, DrawsBitsOneToFourteenOfTheState) {
  struct Case {
    int32_t start;
    int n;
    int draw;
    int32_t next;
  } cases[] = {
      {1, 100000, 12479, 24958},
      {-1, 16384, 1370, 2740},
      {0x7fffffff, 10, 0, -2147480908},  // the state wraps around
  };
  for (const Case &c : cases) {
    seed = c.start;
    // The draw is taken modulo n: in the third row bits 1 to 14 hold 1370, so n = 10 gives 0.
    EXPECT_EQ(random_below(c.n), c.draw) << c.start;
    EXPECT_EQ(seed, c.next) << c.start;
  }
  seed = 5;
  const int expected[] = {29, 13, 56, 4, 471};
  const int sizes[] = {100, 100, 100, 7, 1000};
  for (int i = 0; i < 5; i++) EXPECT_EQ(random_below(sizes[i]), expected[i]) << i;
  EXPECT_EQ(seed, 1841455470);
}

TEST(Generator, NothingIsDrawnForZero) {
  seed = 42;
  EXPECT_EQ(random_below(0), 0);
  EXPECT_EQ(roll_dice(0, 6), 0);
  EXPECT_EQ(roll_dice(3, 0), 3);
  EXPECT_EQ(seed, 42);
}

TEST(Generator, DiceAddOneToEachDraw) {
  seed = 9;
  int expected = 0;
  for (int i = 0; i < 4; i++) expected += random_below(6) + 1;
  seed = 9;
  EXPECT_EQ(roll_dice(4, 6), expected);
}

}  // namespace
