// Saving, restoring and ending games with the real program in a terminal.
#include <files.h>
#include <gtest/gtest.h>
#include <scores.h>
#include <squares.h>
#include <state_records.h>
#include <sys/stat.h>
#include <turn_state.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "items_fixture.h"
#include "save_fixture.h"
#include "support/temp_folder.h"
#include "support/terminal.h"
#include "support/victory_signals.h"

namespace {

using testsupport::TempFolder;
using testsupport::Terminal;
using testsupport::TerminalOptions;

constexpr int kHeaderBytes = 28 + 80;

TerminalOptions in_folder(const TempFolder &folder, std::vector<std::string> args = {},
                          bool fixed_seed = true) {
  TerminalOptions opts;
  opts.args = std::move(args);
  opts.env = {{"HOME", folder.path() + "/"}, {"LOGNAME", "tester"}};
  if (fixed_seed) opts.env.push_back({"SEED", "7"});
  opts.folder = folder.path();
  return opts;
}

// Rows 1 to 23: the map and the status line.
std::string lower_screen(Terminal &t) {
  std::string out;
  for (int row = 1; row < 24; row++) out += t.line(row) + "\n";
  return out;
}

void play(Terminal &t, const std::string &keys) {
  for (char key : keys) {
    t.send(std::string(1, key));
    t.wait_quiet(40);
  }
}

// Plays `keys` in a new game and saves it with "S" as quarn5.save.
void play_and_save(const TempFolder &folder, const std::string &keys) {
  Terminal t(GAME_PROGRAM, in_folder(folder));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  play(t, keys);
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file ("));
  t.send("y");
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.output().find("See you soon, tester!"), std::string::npos);
  ASSERT_TRUE(folder.exists("quarn5.save"));
}

const std::string kFirstKeys = "lljjhs";
const std::string kLaterKeys = "kkllsj";

TEST(SaveAndRestore, PlaysOnAsIfNeverSaved) {
  TempFolder straight_folder;
  Terminal straight(GAME_PROGRAM, in_folder(straight_folder));
  ASSERT_TRUE(straight.wait_for("Level: 1"));
  play(straight, kFirstKeys + kLaterKeys);

  TempFolder folder;
  play_and_save(folder, kFirstKeys);
  Terminal restored(GAME_PROGRAM, in_folder(folder, {"-r"}));
  ASSERT_TRUE(restored.wait_for("ile name: " + folder.path() + "/quarn5.save"));
  EXPECT_FALSE(folder.exists("quarn5.save"));
  play(restored, kLaterKeys);
  EXPECT_EQ(lower_screen(restored), lower_screen(straight));
  EXPECT_EQ(restored.cursor(), straight.cursor());
}

TEST(SaveAndRestore, ANamedGameResumesItsOwnFile) {
  TempFolder folder;
  {
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-n", "Brusko"}));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    play(t, "hh");
    t.send("S");
    ASSERT_TRUE(t.wait_for("Save game?"));
    t.send("y");
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_NE(t.output().find("See you soon, Brusko!"), std::string::npos);
  }
  ASSERT_TRUE(folder.exists("42-Brusko.q5sav"));
  Terminal again(GAME_PROGRAM, in_folder(folder, {"-n", "Brusko"}));
  EXPECT_TRUE(again.wait_for("ile name: ./42-Brusko.q5sav"));
  EXPECT_EQ(again.output().find("Hello"), std::string::npos);
  EXPECT_FALSE(folder.exists("42-Brusko.q5sav"));
}

// A second hard link or a symbolic link is refused before anything is read,
// and both names are left as they were.
TEST(SaveAndRestore, LinkedFilesAreRefused) {
  for (bool symbolic : {false, true}) {
    TempFolder folder;
    play_and_save(folder, "l");
    std::string target = folder.file("quarn5.save"), copy = folder.file("copy.save");
    ASSERT_EQ(symbolic ? symlink(target.c_str(), copy.c_str()) : link(target.c_str(), copy.c_str()),
              0);
    Terminal t(GAME_PROGRAM, in_folder(folder, {"copy.save"}));
    EXPECT_EQ(t.wait_exit(), 1) << symbolic;
    EXPECT_NE(t.output().find("Cannot restore from a linked file"), std::string::npos) << symbolic;
    struct stat info {};
    EXPECT_EQ(lstat(copy.c_str(), &info), 0) << symbolic;
    EXPECT_TRUE(folder.exists("quarn5.save")) << symbolic;
  }
}

// A FIFO, a folder or a device is no save file: refused at once, never waited on.
TEST(SaveAndRestore, WhatIsNotARegularFileIsRefusedAtOnce) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.file("fifo.save").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folder.file("folder.save").c_str(), 0700), 0);
  for (const char *path : {"fifo.save", "folder.save", "/dev/null"}) {
    Terminal t(GAME_PROGRAM, in_folder(folder, {path}));
    EXPECT_EQ(t.wait_exit(2000), 1) << path;
    EXPECT_NE(t.output().find("Not a save file"), std::string::npos) << path << t.output();
    EXPECT_EQ(t.output().find("out of date"), std::string::npos) << path;
  }
}

// The temporary file of a save that was killed goes with the next save.
TEST(SaveAndRestore, AKilledSavesTemporaryFileIsRemoved) {
  TempFolder folder;
  folder.write("quarn5.save.tmp", "half a save");
  play_and_save(folder, "l");
  EXPECT_FALSE(folder.exists("quarn5.save.tmp"));
}

// A named game never asks before its save; a file that appeared meanwhile is
// not replaced: the overwrite prompt comes first.
TEST(SaveAndRestore, ANamedSaveAsksBeforeReplacingAFileThatAppeared) {
  TempFolder folder;
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-n", "Brusko"}));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  folder.write("42-Brusko.q5sav", "another game");
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save game?"));
  t.send("y");
  ASSERT_TRUE(t.wait_for("File exists.  Do you wish to overwrite it?"));
  EXPECT_EQ(folder.read("42-Brusko.q5sav"), "another game");
  t.send("n");
  ASSERT_TRUE(t.wait_for("--More--"));
  t.send(" ");
  ASSERT_TRUE(t.wait_for("Save game?"));
  t.send("y");
  ASSERT_TRUE(t.wait_for("File exists."));
  t.send("y");
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(folder.read("42-Brusko.q5sav"), "another game");
}

// A name from "-n" goes through the printable rule before it is shown or
// logged: no escape sequence of it reaches the terminal or the log.
TEST(SaveAndRestore, ANamedGamesNameIsShownAndLoggedPrintable) {
  TempFolder folder;
  const std::string name = "Bru\x1b]0;owned\x07sko";
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-n", name}));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  EXPECT_EQ(t.output().find("\x1b]0;owned"), std::string::npos);
  EXPECT_NE(t.output().find("Hello Bru]0;ownedsko,"), std::string::npos) << t.output();
  t.send("Q");
  ASSERT_TRUE(t.wait_for("eally quit?"));
  t.send("y");
  ASSERT_TRUE(t.wait_for("[Press return to continue]"));
  t.send("\r");
  ASSERT_TRUE(t.wait_for("[Press return to exit]"));
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
  std::string log = folder.read("quarn5.log");
  EXPECT_NE(log.find(" Bru]0;ownedsko 1 quit on level 1\n"), std::string::npos) << log;
}

TEST(SaveAndRestore, AnOverwritePromptAndANewName) {
  TempFolder folder;
  folder.write("quarn5.save", "older");
  Terminal t(GAME_PROGRAM, in_folder(folder));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file ("));
  t.send("y");
  ASSERT_TRUE(t.wait_for("File exists.  Do you wish to overwrite it?"));
  t.send("\x1b");
  t.wait_quiet();
  EXPECT_TRUE(t.running());
  EXPECT_EQ(folder.read("quarn5.save"), "older");
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file ("));
  t.send("y");
  ASSERT_TRUE(t.wait_for("File exists."));
  t.send("y");
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(folder.read("quarn5.save"), "older");
}

TEST(SaveAndRestore, AFailedSaveKeepsTheGameGoing) {
  TempFolder folder;
  // A folder where the save file should be: the file cannot replace it.
  ASSERT_EQ(mkdir(folder.file("quarn5.save").c_str(), 0700), 0);
  Terminal t(GAME_PROGRAM, in_folder(folder));
  ASSERT_TRUE(t.wait_for("Level: 1"));
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file ("));
  t.send("y");
  ASSERT_TRUE(t.wait_for("File exists."));
  t.send("y");
  ASSERT_TRUE(t.wait_for("Is a directory"));
  t.send(" ");
  ASSERT_TRUE(t.wait_for("ile name:"));
  t.send("\x1b");
  t.wait_quiet();
  EXPECT_TRUE(t.running());
  t.send("l");
  t.wait_quiet();
  EXPECT_TRUE(t.running());
  // Nothing was left beside the folder.
  std::string listing;
  FILE *ls = popen(("ls -A '" + folder.path() + "'").c_str(), "r");
  char name[256];
  while (fgets(name, sizeof name, ls) != nullptr) listing += name;
  pclose(ls);
  EXPECT_EQ(listing, "quarn5.log\nquarn5.save\nquarn5.scr\n");
}

TEST(SaveAndRestore, TheTerminationSignalSaves) {
  TempFolder folder;
  {
    Terminal t(GAME_PROGRAM, in_folder(folder));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    play(t, "l");
    // A shell started from the game sends the signal to its parent.
    t.send("!");
    t.wait_quiet(300);
    t.send("kill -TERM $PPID; exit\r");
    EXPECT_EQ(t.wait_exit(), 0);
  }
  EXPECT_TRUE(folder.exists("quarn5.save"));
  Terminal again(GAME_PROGRAM, in_folder(folder, {"-r"}));
  EXPECT_TRUE(again.wait_for("Level: 1"));
}

// Curses on a null terminal and a fresh game in this process, for rewriting
// a save; the kind tables the save brings in are put back afterwards.
class SaveRewrite : public q5test::Game {
 protected:
  void SetUp() override {
    Game::SetUp();
    tables_.keep();
  }
  void TearDown() override {
    free_creature_records(monster_list);
    free_object_records(level_objects);
    free_object_records(hero.c.pack);
    monster_list = level_objects = hero.c.pack = nullptr;
    tables_.put_back();
    Game::TearDown();
  }
  q5test::KindTables tables_;
};

// A termination or hang-up at the victory ends the wait as the space does:
// the win is logged and entered in the score list, and the program leaves at
// once with status 0, the terminal as it was and no save file. The hero of a
// saved game stands on the stairs up from level 1 with the amulet.
TEST_F(SaveRewrite, ASignalAtTheVictoryKeepsTheWin) {
  for (const testsupport::VictorySignal &c : testsupport::kVictorySignals) {
    SCOPED_TRACE("signal " + std::to_string(c.sig) +
                 (c.at_quit_prompt ? " at the quit prompt" : ""));
    TempFolder folder;
    play_and_save(folder, "");
    q5test::rewrite_save(folder.file("quarn5.save"), [] {
      cell_at(hero.c.pos).glyph = '%';
      q5test::new_pack_item(',', 0, 0);
      no_score = 0;  // a game with a fixed seed is not scored
    });
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-r"}, false));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    testsupport::expect_the_win_kept(t, c);
    EXPECT_NE(folder.read("quarn5.log").find("escaped with the Amulet [deepest level: 1]"),
              std::string::npos);
    EXPECT_FALSE(folder.exists("quarn5.save"));
  }
}

// A good save file made by the program, to damage.
class DamagedSave : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TempFolder folder;
    play_and_save(folder, "lj");
    good_ = new std::string(folder.read("quarn5.save"));
  }
  static void TearDownTestSuite() {
    delete good_;
    good_ = nullptr;
  }
  static size_t find(uint32_t marker, size_t from = 0) {
    size_t at = good_->find(q5test::scrambled_int(marker), from);
    EXPECT_NE(at, std::string::npos);
    return at;
  }
  static std::string with_int(size_t offset, uint32_t value) {
    std::string bad = *good_;
    bad.replace(offset, 4, q5test::scrambled_int(value));
    return bad;
  }
  static std::string *good_;
};
std::string *DamagedSave::good_;

TEST_F(DamagedSave, EachEndsWithItsMessageAndStatusOne) {
  const std::string &good = *good_;
  ASSERT_GT(good.size(), 10000u);
  const std::string out_of_date = "Sorry, saved game is out of date.";
  const std::string damaged = "Sorry, saved game is damaged.";
  size_t hero_at = find(kBlockCreature);
  size_t kinds_at = find(kBlockMonsterKinds);
  size_t rooms_at = kinds_at - 4 * (1 + 13 * 33) - 4 * (1 + 9 * 33);
  // The first scroll title's length follows the header, the nine flags, the
  // pack letters, two text blocks and the colour and stone indexes.
  size_t title_at = kHeaderBytes + 36 + 108 + 1028 + 1028 + 56 + 56;
  std::string title_cut = with_int(title_at, 1000);
  title_cut.replace(title_at + 4, 4, q5test::scrambled_int(1000));
  title_cut.resize(title_at + 200);

  struct Case {
    std::string what, bytes, message;
  } cases[] = {
      {"empty", "", out_of_date},
      {"cut in the version", good.substr(0, 20), out_of_date},
      {"cut in the size line", good.substr(0, 60), damaged},
      {"cut after the header", good.substr(0, kHeaderBytes), damaged},
      {"cut in the flags", good.substr(0, kHeaderBytes + 10), damaged},
      {"cut in the middle", good.substr(0, good.size() / 2), damaged},
      {"cut in the screen", good.substr(0, good.size() - 100), damaged},
      {"last byte missing", good.substr(0, good.size() - 1), damaged},
      {"wrong version", with_int(0, 0x12345678), out_of_date},
      {"wrong marker", with_int(find(kBlockObjectList), kBlockObjectList + 1), damaged},
      {"text length past the end", title_cut, damaged},
      {"huge text length", with_int(title_at, 0x7fffffff), damaged},
      {"room index out of range", with_int(hero_at + 89, 9), damaged},
      {"exit count of 13", with_int(rooms_at + 4 + 32, 13), damaged},
      {"goal past its list",
       with_int(hero_at + 32, 1).replace(hero_at + 36, 4, q5test::scrambled_int(50)), damaged},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.write("bad.save", c.bytes);
    Terminal t(GAME_PROGRAM, in_folder(folder, {"bad.save"}));
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_NE(t.output().find(c.message), std::string::npos) << t.output();
    EXPECT_TRUE(folder.exists("bad.save"));
    EXPECT_EQ(t.output().find("Level: "), std::string::npos);
  }
}

TEST_F(DamagedSave, TheGoodFileRestores) {
  TempFolder folder;
  folder.write("good.save", *good_);
  Terminal t(GAME_PROGRAM, in_folder(folder, {"good.save"}));
  EXPECT_TRUE(t.wait_for("ile name: good.save"));
  EXPECT_TRUE(t.wait_for("Level: 1"));
  EXPECT_FALSE(folder.exists("good.save"));
}

TEST_F(DamagedSave, ADeadHeroIsRefused) {
  TempFolder folder;
  constexpr size_t kHitPoints = 64;  // within the hero's creature record
  folder.write("dead.save", with_int(find(kBlockCreature) + kHitPoints, 0));
  Terminal t(GAME_PROGRAM, in_folder(folder, {"dead.save"}));
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_NE(t.output().find("\"He's dead, Dobbo\""), std::string::npos);
}

TEST_F(DamagedSave, ASmallerScreenIsRefusedBeforeReading) {
  TempFolder folder;
  folder.write("good.save", *good_);
  TerminalOptions opts = in_folder(folder, {"good.save"});
  opts.rows = 22;
  Terminal t(GAME_PROGRAM, opts);
  EXPECT_EQ(t.wait_exit(), 1);
  EXPECT_NE(t.output().find("Sorry, original game was played on a screen with 24 lines."),
            std::string::npos);
  EXPECT_NE(t.output().find("Current screen only has 22 lines. Unable to restore game"),
            std::string::npos);
  EXPECT_TRUE(folder.exists("good.save"));
}

// The score file made in-process, read by the program.
void write_scores(const TempFolder &folder, const std::vector<ScoreEntry> &entries) {
  score_file = fopen(folder.file("quarn5.scr").c_str(), "w+");
  ASSERT_NE(score_file, nullptr);
  ScoreEntry list[kScoreEntries] = {};
  for (size_t i = 0; i < entries.size(); i++) list[i] = entries[i];
  write_score_table(list);
  fclose(score_file);
  score_file = nullptr;
}

ScoreEntry scored(int score, const char *name, int end_type, int cause, int level) {
  ScoreEntry e{};
  e.uid = 42;
  e.score = score;
  e.end_type = static_cast<uint32_t>(end_type);
  e.cause = static_cast<uint32_t>(cause);
  snprintf(e.name, sizeof e.name, "%s", name);
  e.level = level;
  return e;
}

// "-s" only reads: with no score file it shows an empty list and makes none.
TEST(ScoreListing, DashSCreatesNoScoreFile) {
  TempFolder folder;
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-s"}));
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.output().find("Top Ten Scores:"), std::string::npos);
  EXPECT_FALSE(folder.exists("quarn5.scr"));
}

TEST(ScoreListing, DashSListsTheFile) {
  TempFolder folder;
  write_scores(folder, {scored(700, "ann", kEndKilled, 'B', 4), scored(20, "bo", kEndQuit, 0, 1)});
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-s"}));
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.output().find("Top Ten Scores:\r\n   Score Name\r\n"
                            " 1   700 ann: killed on level 4 by a bat.\r\n"
                            " 2    20 bo: quit on level 1.\r\n"),
            std::string::npos)
      << t.output();
}

TEST(ScoreListing, ADeathIsEnteredInReverseVideo) {
  TempFolder folder;
  write_scores(folder,
               {scored(100000, "ann", kEndKilled, 'B', 4), scored(1, "bo", kEndQuit, 0, 1)});
  Terminal t(GAME_PROGRAM, in_folder(folder, {"-d"}, false));
  ASSERT_TRUE(t.wait_for("REST"));
  t.send("\r");
  ASSERT_TRUE(t.wait_for("[Press return to exit]"));
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
  const std::string &out = t.output();
  // The death's gold (1 to 100) ranks it second, or third when it ties bo's 1.
  size_t mine = out.find(" tester: killed on level ");
  ASSERT_NE(mine, std::string::npos) << out;
  const size_t line_start = out.rfind("\r\n", mine);
  const size_t reverse = out.rfind("\x1b[7m", mine);
  ASSERT_NE(reverse, std::string::npos) << out;
  EXPECT_TRUE(line_start == std::string::npos || reverse > line_start) << out;
  EXPECT_NE(out.find("     1 bo: quit on level 1."), std::string::npos) << out;
  EXPECT_NE(out.find(": killed on level "), std::string::npos);
  std::string log = folder.read("quarn5.log");
  EXPECT_NE(log.find(" tester 0 killed by "), std::string::npos) << log;  // no hero yet
  EXPECT_EQ(log.back(), '\n');
}

TEST(ScoreListing, TheDeathTestWithASeedEndsTheSameWayEveryRun) {
  std::string screens[2];
  for (std::string &screen : screens) {
    TempFolder folder;
    Terminal t(GAME_PROGRAM, in_folder(folder, {"-d"}));
    ASSERT_TRUE(t.wait_for("PEACE"));
    t.wait_quiet();
    screen = t.screen();
    t.send("\r");
    t.wait_quiet();
    t.send("\r");
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_EQ(t.output().find("\x1b[7m"), std::string::npos);  // nothing entered
  }
  EXPECT_EQ(screens[0], screens[1]);
  EXPECT_NE(screens[0].find("killed by a"), std::string::npos);
  EXPECT_NE(screens[0].find(" Au"), std::string::npos);
}

TEST(ScoreListing, WithoutTheTombstoneOneLine) {
  TempFolder folder;
  TerminalOptions opts = in_folder(folder, {"-d"});
  opts.env.push_back({"QUARNOPTS", "notombstone"});
  Terminal t(GAME_PROGRAM, opts);
  ASSERT_TRUE(t.wait_for("Killed by "));
  EXPECT_EQ(t.screen().find("PEACE"), std::string::npos);
  EXPECT_NE(t.line(22).find(" gold"), std::string::npos) << t.screen();
}

}  // namespace
