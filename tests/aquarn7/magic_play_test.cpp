// Potions and scrolls in the real program: the empty pack, a thief's sense
// of gold, and the menus of acquirement and genocide in a game whose hero
// starts with both scrolls.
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

// Reads a scroll of the pack, found by its letter in the inventory, and
// waits for what it opens.
void read_a_scroll(Terminal &t) {
  t.send("i");
  t.wait_quiet();
  char letter = 0;
  for (int row = 0; row < 24 && letter == 0; ++row) {
    const std::string line = t.line(row);
    if (line.find("scroll titled") != std::string::npos) letter = line[0];
  }
  ASSERT_NE(letter, 0) << t.screen();
  t.send(" ");
  t.wait_quiet();
  t.send("r");
  ASSERT_TRUE(t.wait_for("read what")) << t.screen();
  t.send(std::string(1, letter));
  ASSERT_TRUE(t.wait_for("As you read the scroll, it vanishes.")) << t.screen();
  t.send(" ");
  t.wait_quiet();
}

void make_a_ring_of_protection(Terminal &t) {
  ASSERT_TRUE(t.wait_for("What do you want to create?")) << t.screen();
  t.send(",m=");  // no relics or monsters for a player
  ASSERT_TRUE(t.wait_for("Which ring?")) << t.screen();
  EXPECT_NE(t.line(0).find("a) protection"), std::string::npos) << t.screen();
  t.send("a");
  EXPECT_TRUE(t.wait_for("ring of protection")) << t.screen();
}

void wipe_out_giant_rats(Terminal &t) {
  ASSERT_TRUE(t.wait_for("You have been granted the boon of genocide!--More--")) << t.screen();
  t.send(" ");
  ASSERT_TRUE(t.wait_for("[42]  su-monster")) << t.screen();
  t.send(" ");
  ASSERT_TRUE(t.wait_for("[84]")) << t.screen();
  t.send(" ");
  ASSERT_TRUE(t.wait_for("[97]  storm giant")) << t.screen();
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "Which monster do you wish to wipe out?") << t.screen();
  t.send("rats\r");
  ASSERT_TRUE(t.wait_for("Please enter a number in the displayed range --")) << t.screen();
  t.send("1\r");
  EXPECT_TRUE(t.wait_for("You have wiped out the giant rat.")) << t.screen();
}

TEST(QuaffReadPlay, AcquirementMakesAnItemAndGenocideWipesOutAKind) {
  Terminal t(SCROLL_GAME);
  wait_for_play(t);
  t.send(" ");
  t.wait_quiet();
  for (int scroll = 0; scroll < 2; ++scroll) {
    read_a_scroll(t);
    if (t.screen().find("What do you want to create?") != std::string::npos)
      make_a_ring_of_protection(t);
    else
      wipe_out_giant_rats(t);
    t.send(" ");
    t.wait_quiet();
  }
  t.send("i");
  t.wait_quiet();
  EXPECT_NE(t.screen().find("ring of protection"), std::string::npos) << t.screen();
  EXPECT_EQ(t.screen().find("scroll titled"), std::string::npos) << t.screen();
}

}  // namespace
