// Fighting in the real program.
#include <gtest/gtest.h>

#include <string>

#include "support/terminal.h"

namespace {

using testsupport::Terminal;

// Seed 5 starts the hero in a room with a jackal to his right.
testsupport::TerminalOptions seeded() {
  testsupport::TerminalOptions opts;
  opts.env = {{"SEED", "5"}, {"USER", "tester"}, {"LOGNAME", "tester"}};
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

}  // namespace
