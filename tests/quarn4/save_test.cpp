// Saving and restoring through the real program: the same game goes on,
// the file is used up, bad files are refused and kept, a fatal signal saves.
#include <files.h>
#include <gtest/gtest.h>
#include <pack.h>
#include <save.h>
#include <scrambler.h>
#include <signal.h>
#include <state.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "support/terminal.h"
#include "support/victory_signals.h"

namespace {

using testsupport::Key;
using testsupport::Terminal;
using testsupport::TerminalOptions;

constexpr const char kSaveName[] = "quarn4.save";
constexpr const char kFirstKeys[] = "lljlh";
constexpr const char kLaterKeys[] = "hhkkl.s";

TerminalOptions game_options(std::vector<std::string> args, const std::string &folder = "") {
  TerminalOptions options;
  options.args = std::move(args);
  options.env = {{"LOGNAME", "tester"}};
  if (!folder.empty()) {
    options.folder = folder;
    options.env.push_back({"HOME", folder});
  }
  return options;
}

TerminalOptions seeded_game(int rows = 24, int cols = 80) {
  TerminalOptions options = game_options({});
  options.env.push_back({"SEED", "7"});
  options.rows = rows;
  options.cols = cols;
  return options;
}

// Lines 1 to 23: the map and the status line, without the message line.
std::string map_lines(Terminal &t) {
  std::string text;
  for (int row = 1; row < 24; row++) text += t.line(row) + "\n";
  return text;
}

void play(Terminal &t, const std::string &keys) {
  for (char key : keys) {
    t.send(std::string(1, key));
    t.wait_quiet();
    // Any "--More--" is passed.
    if (t.line(0).find("--More--") != std::string::npos) t.send(" ");
  }
  t.wait_quiet();
}

// Plays the first keys of a seeded game and saves it; the map before saving.
std::string save_a_game(Terminal &t) {
  EXPECT_TRUE(t.wait_for("Exp: 1/0"));
  play(t, kFirstKeys);
  std::string before = map_lines(t);
  t.send("S");
  EXPECT_TRUE(t.wait_for("Save file ("));
  t.send("y");
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.output().find("See you soon, tester!"), std::string::npos);
  EXPECT_TRUE(t.temp().exists(kSaveName));
  return before;
}

TEST(Save, RestoredGameGoesOnAsIfPlayedStraightThrough) {
  Terminal saving(GAME_PROGRAM, seeded_game());
  std::string before = save_a_game(saving);

  Terminal restored(GAME_PROGRAM, game_options({"-r"}, saving.folder()));
  ASSERT_TRUE(restored.wait_for("File name: "));
  restored.wait_quiet();
  EXPECT_EQ(map_lines(restored), before);
  EXPECT_FALSE(saving.temp().exists(kSaveName));  // good for one restore only
  play(restored, kLaterKeys);

  Terminal straight(GAME_PROGRAM, seeded_game());
  ASSERT_TRUE(straight.wait_for("Exp: 1/0"));
  play(straight, std::string(kFirstKeys) + kLaterKeys);
  EXPECT_EQ(map_lines(restored), map_lines(straight));
}

TEST(Save, BadFilesAreRefusedAndKept) {
  struct Case {
    const char *what;
    void (*damage)(const std::string &path);
    const char *message;
  } cases[] = {
      {"a second hard link",
       [](const std::string &path) { ASSERT_EQ(link(path.c_str(), (path + "2").c_str()), 0); },
       "Cannot restore from a linked file"},
      {"another version",
       [](const std::string &path) {
         FILE *f = fopen(path.c_str(), "r+b");
         fputc('x', f);
         fclose(f);
       },
       "Sorry, saved game is out of date."},
      {"cut short", [](const std::string &path) { ASSERT_EQ(truncate(path.c_str(), 5000), 0); },
       "game format invalid. restore short-circuited."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Terminal saving(GAME_PROGRAM, seeded_game());
    save_a_game(saving);
    std::string path = saving.temp().file(kSaveName);
    c.damage(path);
    Terminal restore(GAME_PROGRAM, game_options({"-r"}, saving.folder()));
    EXPECT_EQ(restore.wait_exit(), 1);
    std::string out = restore.output();
    size_t text = out.find(c.message);
    ASSERT_NE(text, std::string::npos) << out;
    // The message comes after curses let go of the screen, if it had it.
    size_t left = out.rfind("\x1b[?1049l");
    if (left != std::string::npos) {
      EXPECT_GT(text, left);
    }
    EXPECT_TRUE(saving.temp().exists(kSaveName));
  }
}

TEST(Save, SmallerScreensAreRefused) {
  struct Case {
    int rows;
    const char *message;
  } cases[] = {
      // The header holds the game's 32 lines: 30 are too few.
      {30,
       "Sorry, original game was played on a screen with 32 lines.\r\n"
       "Current screen only has 30 lines. Unable to restore game"},
      // The saved screen has the terminal's 40 lines: 35 pass the header only.
      {35, "Current screen only has 35 lines and 100 columns. Unable to restore game"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.rows);
    Terminal saving(GAME_PROGRAM, seeded_game(40, 100));
    ASSERT_TRUE(saving.wait_for("Exp: 1/0"));
    saving.send("S");
    ASSERT_TRUE(saving.wait_for("Save file ("));
    saving.send("y");
    ASSERT_EQ(saving.wait_exit(), 0);
    TerminalOptions options = game_options({"-r"}, saving.folder());
    options.rows = c.rows;
    options.cols = 100;
    Terminal restore(GAME_PROGRAM, options);
    EXPECT_EQ(restore.wait_exit(), 1);
    EXPECT_NE(restore.output().find(c.message), std::string::npos) << restore.output();
    EXPECT_TRUE(saving.temp().exists(kSaveName));
  }
}

TEST(Save, TerminationAndHangUpSaveTheGame) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    Terminal t(GAME_PROGRAM, seeded_game());
    ASSERT_TRUE(t.wait_for("Exp: 1/0"));
    play(t, kFirstKeys);
    std::string before = map_lines(t);
    kill(t.pid(), sig);
    EXPECT_EQ(t.wait_exit(), 1);
    ASSERT_TRUE(t.temp().exists(kSaveName));
    Terminal restored(GAME_PROGRAM, game_options({"-r"}, t.folder()));
    ASSERT_TRUE(restored.wait_for("File name: "));
    restored.wait_quiet();
    EXPECT_EQ(map_lines(restored), before);
  }
}

// Curses on a null terminal and a fresh game in this process, for rewriting
// a save.
using SaveRewrite = q4test::Game;

// Reads the save at `path` into this process's game, lets `change` alter it
// and writes it back.
void rewrite_save(const std::string &path, const std::function<void()> &change) {
  FILE *file = fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  reset_stream();
  char version[kSaveVersionSize] = {};
  read_scrambled_bytes(version, sizeof version, file);
  game_lines = load_int_field(file);
  game_cols = load_int_field(file);
  ASSERT_TRUE(load_game_state(file));
  fclose(file);
  change();
  ASSERT_EQ(write_save_file(path.c_str(), platform::SaveMode::replace), 0);
}

// A signal at the tombstone's "[Press return to continue]": the ending goes
// on to the score list and the program leaves at once with status 0 and the
// terminal as it was. The hero of a saved game starves on his next turn.
TEST_F(SaveRewrite, ASignalAtTheTombstoneEndsTheGameAtOnce) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE("signal " + std::to_string(sig));
    Terminal saving(GAME_PROGRAM, seeded_game());
    save_a_game(saving);
    const std::string path = saving.temp().file(kSaveName);
    rewrite_save(path, [] { food_left = -900; });  // past starving
    Terminal t(GAME_PROGRAM, game_options({"-r"}, saving.folder()));
    ASSERT_TRUE(t.wait_for("File name: "));
    t.send("s");
    ASSERT_TRUE(t.wait_for("[Press return to continue]"));
    EXPECT_NE(t.screen().find("REST"), std::string::npos) << t.screen();
    t.wait_quiet();
    kill(t.pid(), sig);
    EXPECT_EQ(t.wait_exit(2000), 0);
    testsupport::expect_modes_as_they_were(t);
    EXPECT_NE(t.output().find("Top Ten Quarnists:"), std::string::npos) << t.output();
  }
}

// A termination or hang-up at the victory ends the wait as the space does:
// the win is logged and entered in the score list, and the program leaves at
// once with status 0, the terminal as it was and no save file. The hero of a
// saved game stands on the stairs up from level 1 with the amulet.
TEST_F(SaveRewrite, ASignalAtTheVictoryKeepsTheWin) {
  for (const testsupport::VictorySignal &c : testsupport::kVictorySignals) {
    SCOPED_TRACE("signal " + std::to_string(c.sig) +
                 (c.at_quit_prompt ? " at the quit prompt" : ""));
    Terminal saving(GAME_PROGRAM, seeded_game());
    save_a_game(saving);
    rewrite_save(saving.temp().file(kSaveName), [] {
      map_chars[square_index(hero.c.pos.x, hero.c.pos.y)] = '%';
      EntityRec *amulet = alloc_counted();
      amulet->o.item_class = ',';
      amulet->o.count = 1;
      add_item_to_pack(amulet, true);
      no_score = 0;  // a game with a fixed seed is not scored
    });
    Terminal t(GAME_PROGRAM, game_options({"-r"}, saving.folder()));
    ASSERT_TRUE(t.wait_for("File name: "));
    testsupport::expect_the_win_kept(t, c);
    EXPECT_NE(saving.temp().read("quarn4.log").find("escaped with the Amulet [deepest level: 1]"),
              std::string::npos);
    EXPECT_FALSE(saving.temp().exists(kSaveName));
  }
}

TEST(Save, NamedGameResumesFromItsFile) {
  TerminalOptions options = seeded_game();
  options.args = {"-n", "Ann"};
  Terminal saving(GAME_PROGRAM, options);
  ASSERT_TRUE(saving.wait_for("Exp: 1/0"));
  play(saving, kFirstKeys);
  std::string before = map_lines(saving);
  saving.send("S");
  ASSERT_TRUE(saving.wait_for("Save game?"));
  saving.send("y");
  EXPECT_EQ(saving.wait_exit(), 0);
  ASSERT_TRUE(saving.temp().exists("42-Ann.q4sav"));
  TerminalOptions again = game_options({"-n", "Ann"}, saving.folder());
  Terminal resumed(GAME_PROGRAM, again);
  ASSERT_TRUE(resumed.wait_for("File name: ./42-Ann.q4sav"));
  resumed.wait_quiet();
  EXPECT_EQ(map_lines(resumed), before);
  EXPECT_FALSE(saving.temp().exists("42-Ann.q4sav"));
}

TEST(Save, DecliningTheOverwriteAsksAgainFromTheTop) {
  Terminal t(GAME_PROGRAM, seeded_game());
  t.temp().write("other.save", "older game");
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file ("));
  t.send("n");
  ASSERT_TRUE(t.wait_for("File name:"));
  t.send("other.save\r");
  ASSERT_TRUE(t.wait_for("File exists.  Do you wish to overwrite it?"));
  t.send("n");
  ASSERT_TRUE(t.wait_for("Save file ("));
  t.key(Key::Escape);
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "");
  EXPECT_TRUE(t.running());
  EXPECT_EQ(t.temp().read("other.save"), "older game");
}

TEST(Save, FailedSaveKeepsTheOlderFileAndPlayGoesOn) {
  TerminalOptions options = seeded_game();
  options.env.push_back({"QUARNOPTS", "file=old.save"});
  Terminal t(GAME_PROGRAM, options);
  t.temp().write("old.save", "older game");
  // A directory in the way of the temporary file makes the write fail.
  ASSERT_EQ(mkdir(t.temp().file("old.save.tmp").c_str(), 0755), 0);
  t.temp().write("old.save.tmp/inside", "x");
  ASSERT_TRUE(t.wait_for("Exp: 1/0"));
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file (old.save)?"));
  t.send("y");
  ASSERT_TRUE(t.wait_for("File exists.  Do you wish to overwrite it?"));
  t.send("y");
  // The failure is told, and another name is asked for.
  ASSERT_TRUE(t.wait_for("Is a directory--More--"));
  t.send(" ");
  ASSERT_TRUE(t.wait_for("File name:"));
  t.wait_quiet();
  EXPECT_TRUE(t.running());
  t.key(Key::Escape);
  t.wait_quiet();
  t.send("v");
  EXPECT_TRUE(t.wait_for("Quarn version 5.2"));
  EXPECT_EQ(t.temp().read("old.save"), "older game");
}

}  // namespace
