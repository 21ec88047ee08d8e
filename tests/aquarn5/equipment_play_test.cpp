// The real program in a terminal: the fighter takes his armour off and puts
// it on again.
#include <gtest/gtest.h>

#include <string>

#include "calm_game.h"
#include "ending_answers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

TEST(EquipmentPlay, TakingTheArmourOffAndWearingItAgain) {
  TerminalOptions options;
  options.env = {{"QUARNOPTS", "name=tester"}};
  std::unique_ptr<Terminal> game = calm::start_calm_game(options, "1");
  ASSERT_NE(game, nullptr);
  Terminal &t = *game;
  t.send("T");
  ASSERT_TRUE(t.wait_for("take off what"));
  t.send("b");  // the starting armour, after the weapon
  ASSERT_TRUE(calm::wait_past_more(t, "Was wearing b) "));
  calm::pass_more(t);
  t.send("W");
  ASSERT_TRUE(t.wait_for("wear what"));
  t.send("b");
  ASSERT_TRUE(calm::wait_past_more(t, "You are now wearing "));
  calm::pass_more(t);
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  EXPECT_EQ(answer_ending(t), 0);
}

}  // namespace
