// The dice and the flag words.
#include <chance.h>
#include <gtest/gtest.h>
#include <lists.h>

namespace {

struct DiceCase {
  int32_t count;
  int32_t sides;
  int32_t expected;
};

TEST(RollDice, FixedResults) {
  const DiceCase cases[] = {{0, 6, 0}, {3, 0, 3}, {2, 1, 2}, {4, -3, 4}};
  for (const DiceCase &c : cases) {
    EXPECT_EQ(roll_dice(c.count, c.sides), c.expected) << c.count << "d" << c.sides;
  }
}

TEST(RollDice, StaysWithinItsRangeAndReachesBothEnds) {
  seed_random(7);
  bool low = false;
  bool high = false;
  for (int i = 0; i < 5000; i++) {
    int32_t r = roll_dice(3, 6);
    ASSERT_GE(r, 3);
    ASSERT_LE(r, 18);
    low |= r == 3;
    high |= r == 18;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
}

// A flag is tested, set and cleared only in the word its top four bits name.
TEST(CreatureFlags, WordComesFromTheTopFourBits) {
  const uint32_t flags[] = {CF_BLIND,    CF_STEALS_GOLD, CF_STEALS_ITEMS,  CF_FAINTING_WOUND,
                            CF_INFESTED, CF_HOLDING,     CF_BREATHES_SLOW, CF_GUARDIAN,
                            CF_CHARMED,  CF_LEFT_LEVEL};
  for (uint32_t flag : flags) {
    SCOPED_TRACE(flag);
    unsigned word = flag >> 28;
    CreatureRec c{};
    // The same low bits in every other word do not count.
    for (unsigned w = 0; w < kFlagWords; w++) {
      if (w != word) c.flags[w] = flag & 0x0FFFFFFFu;
    }
    EXPECT_FALSE(has_flag(c, flag));
    set_flag(c, flag);
    EXPECT_TRUE(has_flag(c, flag));
    EXPECT_EQ(c.flags[word], flag & 0x0FFFFFFFu);  // bits 28 to 31 stay clear
    clear_flag(c, flag);
    EXPECT_FALSE(has_flag(c, flag));
    EXPECT_EQ(c.flags[word], 0u);
    for (unsigned w = 0; w < kFlagWords; w++) {
      if (w != word) {
        EXPECT_EQ(c.flags[w], flag & 0x0FFFFFFFu);
      }
    }
  }
}

TEST(CreatureFlags, FlagsOfOneWordAreIndependent) {
  CreatureRec c{};
  set_flag(c, CF_HELD);
  set_flag(c, CF_CONFUSED);
  clear_flag(c, CF_HELD);
  EXPECT_FALSE(has_flag(c, CF_HELD));
  EXPECT_TRUE(has_flag(c, CF_CONFUSED));
}

}  // namespace
