// The pack and the options in the real program.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/terminal.h"

namespace {

using testsupport::Terminal;

// Seed 32 starts the hero with a potion right beside him, to his right.
testsupport::TerminalOptions seeded(std::vector<std::pair<std::string, std::string>> env = {}) {
  testsupport::TerminalOptions opts;
  opts.env = {{"SEED", "32"}, {"USER", "tester"}, {"LOGNAME", "tester"}};
  for (auto &pair : env) opts.env.push_back(pair);
  return opts;
}

TEST(ItemPlay, TheStartingKitIsListed) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  EXPECT_NE(t.line(23).find("Hp: 12(12)  Str: 16  Ac: 6   Exp: 1/0"), std::string::npos)
      << t.line(23);
  t.send("i");
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  EXPECT_EQ(t.line(0).substr(0, 13), "a) Some food.");
  EXPECT_EQ(t.line(1).substr(0, 29), "b) +1 ring mail (being worn).");
  EXPECT_EQ(t.line(2).substr(0, 35), "c) A +1,+1 mace (weapon in hand).");
  EXPECT_EQ(t.line(3).substr(0, 19), "d) A +1 short bow.");
  std::string arrows = t.line(4);
  ASSERT_EQ(arrows.substr(0, 3), "e) ") << arrows;
  // std::stoi stops at the first character that is not a digit, so "e) 31 +0 arrows." gives 31.
  int count = std::stoi(arrows.substr(3));
  EXPECT_GE(count, 25);
  EXPECT_LE(count, 39);
  EXPECT_NE(arrows.find(" +0 arrows."), std::string::npos) << arrows;
  t.send(" ");
  // Text that should vanish cannot be waited for, so the screen must settle before its absence is
  // checked.
  t.wait_quiet();
  EXPECT_EQ(t.screen().find("--Press space"), std::string::npos);
}

TEST(ItemPlay, WalkingOntoAnItemPicksItUp) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("l");
  ASSERT_TRUE(t.wait_for("You now have")) << t.screen();
  // The potion is filed right behind the food and takes letter b, which the ring mail had in the
  // starting kit.
  EXPECT_NE(t.line(0).find("potion (b)"), std::string::npos) << t.line(0);
  t.send("I");
  ASSERT_TRUE(t.wait_for("Which item do you wish to inventory:"));
  t.send("b");
  // The A matters: with the ring mail under b the line would begin "b) +1".
  ASSERT_TRUE(t.wait_for("b) A")) << t.screen();
}

TEST(ItemPlay, TheOptionsScreen) {
  Terminal t(GAME_PROGRAM, seeded({{"QUARNOPTS", "fruit=kiwi"}}));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("o");
  ASSERT_TRUE(t.wait_for("Terse output: False"));
  EXPECT_TRUE(t.wait_for("Fruit: kiwi"));
  // Escape leaves the list, but the level comes back only after the space that the prompt asks
  // for.
  t.send("\x1b");
  ASSERT_TRUE(t.wait_for("--Press space to continue--"));
  t.send(" ");
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.wait_quiet();
  EXPECT_EQ(t.screen().find("Terse output"), std::string::npos) << t.screen();
}

TEST(ItemPlay, UsingTheStartingKit) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  // Refusing to drink leaves the food in the pack, since the last step of the test eats it under
  // the same letter a.
  t.send("qa");
  ASSERT_TRUE(t.wait_for("Yuk! Why would you want to drink that?"));
  t.send("T");
  ASSERT_TRUE(t.wait_for("You used to be  wearing b) +1 ring mail")) << t.screen();
  // Bare skin counts 10 and the +1 ring mail 6, so a lower number is better; taking the mail off
  // leaves it under letter b, and Wb can put it on again.
  ASSERT_TRUE(t.wait_for("Ac: 10"));
  t.send("Wb");
  ASSERT_TRUE(t.wait_for("You are now wearing ring mail.")) << t.screen();
  ASSERT_TRUE(t.wait_for("Ac: 6"));
  t.send("ea");
  t.wait_quiet();
  std::string top = t.line(0);
  // Two outcomes are accepted, so the test does not depend on which taste is drawn.
  EXPECT_TRUE(top.find("Yum, that tasted good") != std::string::npos ||
              top.find("Yuk, this food tastes awful") != std::string::npos)
      << t.screen();
}

TEST(ItemPlay, AQuitListsTheScoresWithoutAskingForReturn) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("Qy");
  ASSERT_TRUE(t.wait_for("[Press return to exit]"));
  EXPECT_NE(t.screen().find("Top Ten Adventurers:"), std::string::npos) << t.screen();
  EXPECT_EQ(t.screen().find("[Press return to continue]"), std::string::npos) << t.screen();
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace
