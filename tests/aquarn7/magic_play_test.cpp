// Potions and scrolls in the real program: the empty pack, and a thief's
// sense of gold.
#include <gtest/gtest.h>

#include <string>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

TEST(QuaffReadPlay, AnEmptyPackHasNothingToQuaffOrRead) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  t.send(" ");
  t.wait_quiet();
  t.send("q");
  EXPECT_TRUE(t.wait_for("You aren't carrying anything.")) << t.screen();
  t.send(" ");
  t.wait_quiet();
  t.send("r");
  EXPECT_TRUE(t.wait_for("You aren't carrying anything.")) << t.screen();
}

TEST(QuaffReadPlay, AThiefSensesGoldOrAPullDownward) {
  TerminalOptions options;
  options.env = {{"QUARNOPTS", "class=thief"}};
  Terminal t(GAME_PROGRAM, options);
  wait_for_play(t);
  t.send(" ");
  t.wait_quiet();
  t.send("G");
  for (int i = 0; i < 5; ++i) {
    t.wait_quiet();
    const std::string screen = t.screen();
    if (screen.find("You begin to feel greedy and you sense gold.") != std::string::npos ||
        screen.find("You begin to feel a pull downward") != std::string::npos)
      return;
    t.send(" ");
  }
  ADD_FAILURE() << t.screen();
}

}  // namespace
