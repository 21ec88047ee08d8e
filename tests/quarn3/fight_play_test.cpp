// Fighting in the real program.
#include <gtest/gtest.h>

#include <string>

#include "support/terminal.h"

namespace {

using testsupport::Terminal;

// Seed 901 starts the hero in a room with a jackal six squares to his right
// and a door two squares to his left.
testsupport::TerminalOptions seeded() {
  testsupport::TerminalOptions opts;
  opts.env = {{"SEED", "901"}, {"USER", "tester"}, {"LOGNAME", "tester"}};
  return opts;
}

TEST(FightPlay, WalkingIntoAMonsterFightsItToTheEnd) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  ASSERT_NE(t.screen().find('J'), std::string::npos) << t.screen();
  bool defeated = false;
  for (int move = 0; move < 40 && !defeated; move++) {
    t.send("l ");  // a step, and a space for any "--More--"
    t.wait_quiet(60);
    defeated = t.screen().find("You have defeated the jackal.") != std::string::npos;
  }
  ASSERT_TRUE(defeated) << t.screen();
  t.wait_quiet();
  EXPECT_EQ(t.line(23).find("Exp: 1/0"), std::string::npos) << t.line(23);
  EXPECT_NE(t.line(23).find("Exp: 1/2"), std::string::npos) << t.line(23);
}

TEST(FightPlay, AWokenMonsterChasesTheHeroOutThroughTheDoor) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  int line = -1;
  for (int y = 1; y < 23 && line < 0; y++)
    if (t.line(y).find('J') != std::string::npos) line = y;
  ASSERT_GT(line, 0) << t.screen();
  size_t door = t.line(line).find('+');
  ASSERT_NE(door, std::string::npos) << t.screen();
  // Up to the jackal, which wakes beside the hero, then away through the door.
  for (int step = 0; step < 5; step++) t.send("l");
  for (int step = 0; step < 14; step++) t.send("h ");
  t.wait_quiet();
  size_t jackal = t.line(line).find('J');
  ASSERT_NE(jackal, std::string::npos) << t.screen();
  EXPECT_LT(jackal, door) << t.screen();
  EXPECT_LT(t.line(line).find('@'), jackal) << t.screen();
}

}  // namespace
