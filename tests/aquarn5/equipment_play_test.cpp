// The real program in a terminal: the fighter takes his armour off and puts
// it on again.
#include <gtest/gtest.h>

#include <string>

#include "ending_answers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

TEST(EquipmentPlay, TakingTheArmourOffAndWearingItAgain) {
  TerminalOptions options;
  options.env = {{"QUARNOPTS", "name=tester"}};
  Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(t.wait_for("What character class do you desire?"));
  t.send("1");
  ASSERT_TRUE(t.wait_for("Would you like to re-roll the character?"));
  t.send("n");
  ASSERT_TRUE(t.wait_for("You have been quested"));
  t.wait_quiet();
  t.send("T");
  ASSERT_TRUE(t.wait_for("take off what"));
  t.send("b");  // the starting armour, after the weapon
  ASSERT_TRUE(t.wait_for("Was wearing b) "));
  t.send("W");
  ASSERT_TRUE(t.wait_for("wear what"));
  t.send("b");
  ASSERT_TRUE(t.wait_for("You are now wearing "));
  t.wait_quiet();
  t.send("Q");
  if (t.screen().find("-- More --") != std::string::npos) t.send(" ");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  EXPECT_EQ(answer_ending(t), 0);
}

}  // namespace
