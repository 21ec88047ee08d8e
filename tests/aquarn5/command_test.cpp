// The turn loop: counts, the fight prefix, time given back, haste and slow,
// and the dice.
#include <chance.h>
#include <command.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "game_screen.h"

namespace {

struct TurnLoop : ::testing::Test {
  GameScreen screen;
};

struct CountCase {
  std::string keys;  // a count and a command, then "v" to see the count end
  int command;
  int turns;  // turns the count plays
};

TEST_F(TurnLoop, ACountRepeatsTheCommandThatManyTurnsAtMost255) {
  const CountCase cases[] = {{"12sv", 's', 12}, {"300sv", 's', 255}, {"3.v", '.', 3}};
  for (const CountCase &c : cases) {
    GameScreen fresh;
    fresh.keys(c.keys);
    for (int i = 0; i < c.turns; i++) run_command_turn();
    EXPECT_EQ(turn_counter, c.turns) << c.keys;
    EXPECT_EQ(repeat_count, 0) << c.keys;
    EXPECT_EQ(last_command, c.command) << c.keys;
    fresh.keys(".");
    run_command_turn();  // reads "v" (free), then "."
    EXPECT_EQ(last_command, '.') << c.keys;
  }
}

TEST_F(TurnLoop, ACountBeforeAFreeCommandIsDroppedAndTheActionGivenBack) {
  screen.keys("5i.");
  run_command_turn();
  EXPECT_EQ(repeat_count, 0);
  EXPECT_EQ(last_command, '.');
  EXPECT_EQ(turn_counter, 2);  // once per key dispatched in the call
}

TEST_F(TurnLoop, TheFightPrefixDispatchesAndStoresWhatFollows) {
  screen.keys("fx.");
  run_command_turn();
  EXPECT_EQ(last_fight_dir, 'x');
  EXPECT_EQ(last_message, std::string("Illegal command 'x'."));
}

TEST_F(TurnLoop, AHastedHeroActsTwiceForOneTurn) {
  set_flag(hero, CF_HASTED);
  screen.keys("..");
  run_command_turn();
  EXPECT_EQ(turn_counter, 1);
  EXPECT_EQ(last_command, '.');
}

TEST_F(TurnLoop, ASlowedHeroActsEveryOtherTurn) {
  set_flag(hero, CF_SLOWED);
  screen.keys("sv.");
  run_command_turn();  // acts: "s"
  EXPECT_EQ(last_command, 's');
  run_command_turn();  // skipped: no key read
  EXPECT_EQ(last_command, 's');
  EXPECT_EQ(turn_counter, 2);
  run_command_turn();  // acts again: "v" is free, then "."
  EXPECT_EQ(last_command, '.');
}

TEST_F(TurnLoop, NoCommandTurnsPassWithoutKeys) {
  no_command = 2;
  run_command_turn();
  run_command_turn();
  EXPECT_EQ(no_command, 0);
  EXPECT_EQ(last_message, std::string("You can move again."));
}

TEST_F(TurnLoop, TheVersionAndSpaceTakeNoTime) {
  screen.keys("v .");
  repeat_count = 0;
  run_command_turn();
  EXPECT_EQ(turn_counter, 3);
  EXPECT_EQ(last_command, '.');
}

// Every seeding, a seed given again after draws included, starts the C
// runtime's own sequence for that seed.
TEST(Dice, EachSeedingStartsTheRuntimesSequenceForItsSeed) {
  constexpr uint32_t kSeeds[] = {5, 5, 9, 5, 0, 1, 1, 0, 9};
  constexpr int kDraws = 40;
  for (size_t i = 0; i < std::size(kSeeds); i++) {
    srand(kSeeds[i]);
    int expected[kDraws];
    for (int &e : expected) e = rand();
    seed_random(kSeeds[i]);
    // Later seedings draw a different number of times before the next one.
    for (int d = 0; d < kDraws - static_cast<int>(i); d++)
      ASSERT_EQ(next_random(), expected[d]) << "seeding " << i << ", draw " << d;
  }
}

TEST(Dice, NegativeSidesRollOneToTheirAbsoluteValue) {
  seed_random(7);
  bool seen[7] = {};
  for (int i = 0; i < 600; i++) {
    int32_t r = roll_dice(1, -6);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 6);
    seen[r] = true;
  }
  for (int v = 1; v <= 6; v++) EXPECT_TRUE(seen[v]) << v;
  EXPECT_EQ(roll_dice(3, 0), 3);
  EXPECT_EQ(roll_dice(0, 8), 0);
  for (int i = 0; i < 100; i++) {
    int32_t r = roll_dice(2, 4);
    ASSERT_GE(r, 2);
    ASSERT_LE(r, 8);
  }
}

}  // namespace
