// The pack and the options in the real program.
#include <gtest/gtest.h>

#include <string>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

// Plays the real program in a terminal: scripted keys go in and whole screen lines are compared.
// Each test starts from the same seed and player name, which is what makes exact bonuses and the
// 29 arrows comparable. The program draws at its own pace, so a step waits for known text before
// the next key is sent, and uses wait_quiet where no text marks the end of a redraw. Extra
// environment pairs are added after the fixed ones.
TerminalOptions seeded(std::vector<std::pair<std::string, std::string>> more = {}) {
  return q5test::seeded_play("7", {}, std::move(more));
}

TEST(PackPlay, InventoryListsTheStartingPack) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.send("i");
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  EXPECT_EQ(t.line(0), "a) Some food");
  EXPECT_EQ(t.line(1), "b) +1 ring mail [protection 4] (being worn)");
  EXPECT_EQ(t.line(2), "c) A +1,+1 mace (weapon in hand)");
  EXPECT_EQ(t.line(3), "d) A +1,+0 short bow");
  EXPECT_EQ(t.line(4), "e) 29 +0,+0 arrows");
  t.send(" ");
  EXPECT_TRUE(t.wait_for("Level: 1"));
  EXPECT_EQ(t.line(0), "");
}

TEST(PackPlay, DropAndPickUpAgain) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.send("d");
  ASSERT_TRUE(t.wait_for("Which object do you want to drop? (* for list):"));
  t.send("a");
  ASSERT_TRUE(t.wait_for("Dropped some food"));
  t.send(",");
  ASSERT_TRUE(t.wait_for("You now have some food (a)"));
  // The first comma emptied the square, so the second finds nothing.
  t.send(",");
  EXPECT_TRUE(t.wait_for("There is nothing here to pick up"));
}

TEST(PackPlay, OverwriteStyleFromTheOptionString) {
  Terminal t(GAME_PROGRAM, seeded({{"QUARNOPTS", "inven=overwrite,terse"}}));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.send("i");
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  // The box sits against the right edge of the 80 columns: its longest line has 32 characters, and
  // starting at column 46 leaves 34. substr throws if a line is shorter than 46.
  EXPECT_EQ(t.line(0).substr(46), "a) Some food");
  EXPECT_EQ(t.line(1).substr(46), "b) +1 ring mail [4] (being worn)");
  EXPECT_EQ(t.line(5).substr(46), "--Press space to continue--");
  t.send(" ");
  t.wait_quiet();
  EXPECT_EQ(t.screen().find("ring mail"), std::string::npos);
}

TEST(PackPlay, OptionScreenEditsAnOption) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.send("o");
  ASSERT_TRUE(t.wait_for("Save file (\"file\"): "));
  EXPECT_EQ(t.line(0), "Terse output (\"terse\"): False");
  EXPECT_EQ(t.line(7), "Name (\"name\"): tester");
  t.send("t\r\r\r\r\r\r\r");  // terse on, then keep flush .. name
  t.send("fig\r");
  t.send("\x1b");
  t.wait_quiet();
  t.send(" ");
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.send("o");
  ASSERT_TRUE(t.wait_for("Fruit (\"fruit\"): fig"));
  EXPECT_EQ(t.line(0), "Terse output (\"terse\"): True");
  t.send("\x1b");
  t.wait_quiet();
  t.send(" ");
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.send("d");  // terse now: the short prompt
  EXPECT_TRUE(t.wait_for("Drop what? (* for list):"));
}

TEST(PackPlay, DiscoveriesOfANewGame) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.send("D");
  ASSERT_TRUE(t.wait_for("For what type of object do you want a list? (* for all)"));
  t.send("?");
  EXPECT_TRUE(t.wait_for("Haven't discovered anything about any scrolls"));
}

}  // namespace
