// The real program in a terminal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/terminal.h"

namespace {

using testsupport::Key;
using testsupport::kNone;
using testsupport::kShift;
using testsupport::Terminal;
using testsupport::TerminalOptions;

TerminalOptions seeded(std::vector<std::string> args = {}, int rows = 24, int cols = 80) {
  TerminalOptions options;
  options.args = std::move(args);
  options.env = {{"SEED", "7"}, {"LOGNAME", "tester"}};
  options.rows = rows;
  options.cols = cols;
  return options;
}

constexpr const char kStatus[] = "Level: 1  Gold: 0      Hp: 12(12)  Str: 16(16)  Ac: 10  Exp: 1/0";

TEST(Game, GreetsAndShowsTheStatusLine) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  EXPECT_NE(t.output().find("Hello tester, just a moment while I dig the dungeon...\r\n"),
            std::string::npos);
  EXPECT_EQ(t.line(23), kStatus);
}

TEST(Game, NamedGameWithoutASaveStartsAnew) {
  Terminal t(GAME_PROGRAM, seeded({"-n", "Ann/../x"}));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  EXPECT_NE(t.output().find("Hello Ann/../x, just a moment"), std::string::npos);
}

TEST(Game, DosuserIsAskedForANameAndEmptyGivesBrusko) {
  TerminalOptions options = seeded();
  options.env = {{"SEED", "7"}, {"LOGNAME", "dosuser"}};
  Terminal t(GAME_PROGRAM, options);
  ASSERT_TRUE(t.wait_for("Quarn's Name?"));
  t.send("\r");
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  ASSERT_TRUE(t.wait_for("You quit with 0 gold pieces"));
}

TEST(Game, ScoreListingExits) {
  Terminal t(GAME_PROGRAM, seeded({"-s"}));
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_EQ(t.output().find("Hello"), std::string::npos);
}

TEST(Game, SmallScreenIsRefusedAfterCursesEnds) {
  struct Case {
    int rows, cols;
    const char *text;
  } cases[] = {
      {21, 80, "Your terminal has 21 lines, needs 22."},
      {24, 69, "Your terminal has 69 columns, needs 70."},
  };
  for (const Case &c : cases) {
    Terminal t(GAME_PROGRAM, seeded({}, c.rows, c.cols));
    EXPECT_EQ(t.wait_exit(), 1) << c.text;
    // The text comes after curses let go of the screen, so it stays visible.
    std::string out = t.output();
    size_t text = out.find(c.text);
    ASSERT_NE(text, std::string::npos) << c.text;
    EXPECT_GT(text, out.rfind("\x1b[?1049l")) << c.text;
  }
}

TEST(Game, LargeTerminalPlaysOnEightyByThirtyTwo) {
  Terminal t(GAME_PROGRAM, seeded({}, 40, 100));
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  EXPECT_EQ(t.line(31), kStatus);
  EXPECT_EQ(t.line(39), "");
}

TEST(Game, VersionAndIllegalCommand) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("v");
  EXPECT_TRUE(t.wait_for("Quarn version 5.2. (zelbik was here)"));
  t.send("~");
  EXPECT_TRUE(t.wait_for("Illegal command '~'"));
  t.send("5x");
  EXPECT_TRUE(t.wait_for("Illegal command 'x'"));
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "Illegal command 'x'");  // once, with no "--More--"
}

TEST(Game, QuitAskedAndDeclinedThenTaken) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("Q");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("n");
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "");
  EXPECT_TRUE(t.running());
  t.send("\x03");
  ASSERT_TRUE(t.wait_for("Really quit?"));
  t.send("y");
  ASSERT_TRUE(t.wait_for("You quit with 0 gold pieces"));
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
}

// With SEED 7 the hero starts at (57, 18) in a lit room of lines 18 to 20
// and columns 55 to 72, with a door at (54, 19) and gold at (60, 19).
TEST(Game, WalksAndRunsWithKeysAndKeypad) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.wait_quiet();
  using Pos = std::pair<int, int>;
  ASSERT_EQ(t.cursor(), (Pos{18, 57}));
  struct Step {
    const char *what;
    std::string keys;
    Key key;
    int modifiers;
    Pos at;
  } steps[] = {
      {"l", "l", Key::Up, -1, {18, 58}},
      {"keypad 1", "", Key::Kp1, kNone, {19, 57}},
      {"up arrow", "", Key::Up, kNone, {18, 57}},
      {"j", "j", Key::Up, -1, {19, 57}},
      {"run left onto the door", "H", Key::Up, -1, {19, 54}},
      {"shift-right stops at the gold", "", Key::Right, kShift, {19, 60}},
      {"run on to the wall", "L", Key::Up, -1, {19, 72}},
  };
  for (const Step &step : steps) {
    if (step.modifiers < 0)
      t.send(step.keys);
    else
      t.key(step.key, step.modifiers);
    t.wait_quiet();
    EXPECT_EQ(t.cursor(), step.at) << step.what;
  }
  EXPECT_EQ(t.line(19).substr(54, 1), "+");
}

TEST(Game, BadInputNeitherCrashesNorSpins) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  std::string junk = std::string(1, '\0') + "\x01\x7f\x80\xff\xe9" + "\x1b[3~" + "\x1b[99~" +
                     "\x1b\x1b\x1b\x1b\x1b\x1b\x1b" + "#$&()*+,-09:;=@[]_`{|}";
  t.send(junk);
  t.wait_quiet(300);
  EXPECT_TRUE(t.running());
  t.send("\x1b");
  t.wait_quiet();
  EXPECT_TRUE(t.running());
}

}  // namespace
