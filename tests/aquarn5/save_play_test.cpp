// Saving and restoring the real game: "S" and a hang-up save it, "-r" brings
// it back on the same screen and removes the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "calm_game.h"
#include "support/temp_folder.h"
#include "support/terminal.h"

namespace {

using testsupport::TempFolder;
using testsupport::Terminal;
using testsupport::TerminalOptions;

TerminalOptions in_folder(const TempFolder &folder, std::vector<std::string> args = {}) {
  TerminalOptions o;
  o.folder = folder.path();
  o.args = std::move(args);
  o.env = {{"QUARNOPTS", "name=tester"}, {"HOME", folder.path()}};
  return o;
}

// Starts a fighter's game and waits for its first screen, the messages of
// the first turn answered.
bool start_game(Terminal &t) {
  if (!calm::choose_class_and_play(t, "1")) return false;
  calm::pass_more(t);
  return true;
}

// The screen below the message line, which a restore leaves empty.
std::string map_and_status(Terminal &t) {
  std::string text;
  for (int row = 1; row < 24; row++) text += t.line(row) + "\n";
  return text;
}

TEST(SavePlay, ASavedGameComesBackOnTheSameScreenAndItsFileGoes) {
  TempFolder folder;
  std::string before;
  {
    Terminal t(GAME_PROGRAM, in_folder(folder));
    ASSERT_TRUE(start_game(t));
    before = map_and_status(t);
    t.send("S");
    ASSERT_TRUE(t.wait_for("Save file ("));
    t.send("y");
    EXPECT_EQ(t.wait_exit(), 0);
  }
  ASSERT_TRUE(folder.exists("aquarn58.sav"));
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
  ASSERT_TRUE(t.wait_for("Lvl:"));
  t.wait_quiet();
  EXPECT_EQ(map_and_status(t), before);
  EXPECT_FALSE(folder.exists("aquarn58.sav"));
  // The game goes on, and saves to the file it came from.
  t.send("s");
  t.wait_quiet();
  EXPECT_TRUE(t.running());
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file ("));
  EXPECT_NE(t.line(0).find("aquarn58.sav"), std::string::npos) << t.line(0);
  t.send("y");
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_TRUE(folder.exists("aquarn58.sav"));
}

TEST(SavePlay, AHangUpSavesAPrivateFileThatRestores) {
  TempFolder folder;
  std::string before;
  {
    Terminal t(GAME_PROGRAM, in_folder(folder));
    ASSERT_TRUE(start_game(t));
    before = map_and_status(t);
    kill(t.pid(), SIGHUP);
    EXPECT_EQ(t.wait_exit(), 1);
    // The terminal is back to its normal screen.
    EXPECT_NE(t.output().find("\x1b[?1049l"), std::string::npos);
  }
  struct stat info {};
  ASSERT_EQ(stat(folder.file("aquarn58.sav").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}));
  ASSERT_TRUE(t.wait_for("Lvl:"));
  t.wait_quiet();
  EXPECT_EQ(map_and_status(t), before);
}

TEST(SavePlay, AnotherNameIsAskedWhenTheAnswerIsNo) {
  TempFolder folder;
  Terminal t(GAME_PROGRAM, in_folder(folder));
  ASSERT_TRUE(start_game(t));
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file ("));
  t.send("n");
  ASSERT_TRUE(t.wait_for("File name:"));
  t.send("mine.sav\r");
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_TRUE(folder.exists("mine.sav"));
  EXPECT_FALSE(folder.exists("aquarn58.sav"));
}

// A named game saves to its own file without asking a name, and the same
// name brings it back; with no file the name starts a new game.
TEST(SavePlay, ANamedGameComesBackByItsName) {
  TempFolder folder;
  {
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-n", "Ann/Bo"}));
    ASSERT_TRUE(start_game(t));
    t.send("S");
    ASSERT_TRUE(t.wait_for("Save game?"));
    t.send("y");
    EXPECT_EQ(t.wait_exit(), 0);
  }
  ASSERT_TRUE(folder.exists("42-Ann_Bo.aq5sav"));
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-n", "Ann/Bo"}));
  ASSERT_TRUE(t.wait_for("Lvl:"));
  EXPECT_FALSE(folder.exists("42-Ann_Bo.aq5sav"));
  // "n" in a named game gives up the save.
  t.wait_quiet();
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save game?"));
  t.send("n");
  t.wait_quiet();
  EXPECT_TRUE(t.running());
  EXPECT_FALSE(folder.exists("42-Ann_Bo.aq5sav"));
}

}  // namespace
