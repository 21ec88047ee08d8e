// The real program in a terminal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

// Builds the options for one run of the program. The user name is fixed so that it doesn't depend
// on who runs the tests. Passing {} for env gives an empty list, not the default, so no SEED is
// added.
TerminalOptions game(std::vector<std::pair<std::string, std::string>> env = {{"SEED", "5"}},
                     std::vector<std::string> args = {}, int rows = 24, int cols = 80) {
  TerminalOptions opts;
  opts.args = std::move(args);
  opts.env = std::move(env);
  opts.env.push_back({"USER", "tester"});
  opts.env.push_back({"LOGNAME", "tester"});
  opts.rows = rows;
  opts.cols = cols;
  return opts;
}

TEST(Program, FixedSeedGreetsWithTheDungeonNumber) {
  struct Case {
    const char *seed;
    std::string greeting;
  } cases[] = {
      {"5", "welcome to dungeon #5\r\n"},
      {"banana", "welcome to dungeon #"},
  };
  // "5" must appear as the dungeon number itself. For "banana", which is no number, only the start
  // of the greeting is checked.
  for (const Case &c : cases) {
    Terminal t(GAME_PROGRAM, game({{"SEED", c.seed}}));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    EXPECT_NE(t.output().find("Hello "), std::string::npos);
    EXPECT_NE(t.output().find(", " + c.greeting), std::string::npos) << c.seed;
  }
}

TEST(Program, WithoutASeedItDigsTheDungeon) {
  Terminal t(GAME_PROGRAM, game({}));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  EXPECT_NE(t.output().find("just a moment while I dig the dungeon...\r\n"), std::string::npos);
}

TEST(Program, ScoreListingExits) {
  Terminal t(GAME_PROGRAM, game({}, {"-s"}));
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_EQ(t.output().find("Hello"), std::string::npos);
}

TEST(Program, SmallTerminalIsRefused) {
  // Each size fails in one direction only and by one: 69 columns where 70 are needed, 21 lines
  // where 22 are.
  struct Case {
    int rows, cols;
    const char *text;
  } cases[] = {
      {30, 69, "Your terminal has 69 columns, needs 70."},
      {21, 80, "Your terminal has 21 lines, needs 22."},
  };
  for (const Case &c : cases) {
    Terminal t(GAME_PROGRAM, game({{"SEED", "5"}}, {}, c.rows, c.cols));
    EXPECT_EQ(t.wait_exit(), 1) << c.text;
    EXPECT_NE(t.output().find(c.text), std::string::npos) << c.text;
  }
}

TEST(Program, StatusLineIsTheLastLineOfALargeTerminal) {
  Terminal t(GAME_PROGRAM, game({{"SEED", "5"}}, {}, 30, 100));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  // The screen arrives in pieces, so it has to settle before a row is read. Rows count from 0,
  // which makes 29 the last of 30.
  t.wait_quiet();
  EXPECT_EQ(t.line(29).substr(0, 8), "Level: 1");
}

TEST(Program, CommandsAnswerOnTheMessageLine) {
  Terminal t(GAME_PROGRAM, game());
  ASSERT_TRUE(t.wait_for("Level: 1"));
  struct Case {
    std::string keys;
    const char *text;
  } cases[] = {
      {"v", "Quarn version 3.6.4. (zelbik was here)"},
      {"~", "Illegal command '~'."},
      {"\x01", "Illegal command '^A'."},
      {">", "I see no way down."},
      {"Q", "Really quit?"},
  };
  // The order matters: "Q" comes last because its question stays open, and the "y" after the loop
  // answers it.
  for (const Case &c : cases) {
    t.send(c.keys);
    EXPECT_TRUE(t.wait_for(c.text)) << c.keys;
  }
  t.send("y");
  EXPECT_TRUE(t.wait_for("[Press return to exit]"));
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Program, InterruptAsksToQuit) {
  Terminal t(GAME_PROGRAM, game());
  ASSERT_TRUE(t.wait_for("Level: 1"));
  // The byte that Ctrl-C sends. Answering no must return to play, which the reply to "v" then
  // shows.
  t.send("\x03");
  EXPECT_TRUE(t.wait_for("Really quit?"));
  t.send("n");
  t.send("v");
  EXPECT_TRUE(t.wait_for("Quarn version"));
}

TEST(Program, BadInputNeitherCrashesNorSpins) {
  Terminal t(GAME_PROGRAM, game());
  ASSERT_TRUE(t.wait_for("Level: 1"));
  // NUL, and a byte whose low seven bits are NUL, ask to quit.
  for (const std::string &bytes : {std::string("\0", 1), std::string("\x80")}) {
    t.send(bytes);
    EXPECT_TRUE(t.wait_for("Really quit?"));
    t.send("n");
    t.wait_quiet();
  }
  // A two-byte UTF-8 letter, a byte that is never valid in UTF-8, and two escape sequences, sent
  // in one go.
  t.send("\xc3\xa9\xff\x1b[99~\x1b[Z");
  t.wait_quiet();
  // The space gets past a message that may still be waiting, so that "v" is read as a command.
  t.send(" v");
  EXPECT_TRUE(t.wait_for("Quarn version"));
  EXPECT_TRUE(t.running());
}

TEST(Program, NamedGameWithoutASaveStartsAfresh) {
  Terminal t(GAME_PROGRAM, game({{"SEED", "5"}}, {"-n", "Brusko"}));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  // The name given with -n is used in the greeting in place of the user name "tester".
  EXPECT_NE(t.output().find("Hello Brusko,"), std::string::npos);
}

TEST(Program, MissingSaveFileEndsWithOne) {
  // Tries both ways to name a save: -r for the default file and a path of its own.
  for (const char *arg : {"-r", "missing.save"}) {
    Terminal t(GAME_PROGRAM, game({}, {arg}));
    EXPECT_EQ(t.wait_exit(), 1) << arg;
    EXPECT_NE(t.output().find("No such file or directory"), std::string::npos) << arg;
  }
}

}  // namespace
