// The program's files in play: the score list, the log, saving and the
// refusals of a restore.
#include <advanced/scrambler.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vers.h>

#include <fstream>
#include <string>

#include "play_helpers.h"
#include "support/temp_folder.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

// Without other arguments the screen is 24 by 80, the size that the saved headers in these tests
// are measured against.
TerminalOptions with_args(std::vector<std::string> args, int rows = 24, int cols = 80) {
  TerminalOptions options;
  options.args = std::move(args);
  options.rows = rows;
  options.cols = cols;
  return options;
}

// The -1 for a failed stat doubles as the test for a file that is not there, since even an empty
// file gives 0.
off_t file_size(const std::string &path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

TEST(FilesPlay, ScoresOptionInANewFolderMakesAFullScoreFile) {
  Terminal t(GAME_PROGRAM, with_args({"-s"}));
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.output().find("Top 10 Adventurers:"), std::string::npos);
  // The list has ten places of 197 bytes each, and the file is written at full size even when
  // nobody has played yet.
  EXPECT_EQ(file_size(t.folder() + "/aquarn7.scr"), 1970);
}

// Writes a save file's header, scrambled as the game writes it.
std::string save_header(const char *size_line) {
  char version[sizeof kVersionText];
  memcpy(version, kVersionText, sizeof version);
  // The two parts are scrambled one by one because the key starts again with each call; a single
  // call over both would give other bytes from the second part on.
  scramble_in_place(version, sizeof version);
  // The size line takes up its full 80 bytes, padded with zeros. With the 34 bytes of the version
  // the header comes to 114, the number used throughout these tests.
  char line[80] = {};
  snprintf(line, sizeof line, "%s", size_line);
  scramble_in_place(line, sizeof line);
  return std::string(version, sizeof version) + std::string(line, sizeof line);
}

TEST(FilesPlay, DamagedSavesAreRefusedAndKept) {
  struct Case {
    const char *what;
    std::string bytes;
    const char *message;
  } cases[] = {
      {"junk", "this is not a save file at all", "Sorry, saved game is out of date."},
      {"empty", "", "Sorry, saved game is out of date."},
      {"larger screen", save_header("30 x 100\n"), "Cannot restart the game on a smaller screen."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempFolder folder;
    folder.write("game.sav", c.bytes);
    TerminalOptions o = with_args({"game.sav"});
    o.folder = folder.path();
    Terminal t(GAME_PROGRAM, o);
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_TRUE(t.wait_for(c.message, 2000));
    // A refused file must stay byte for byte, as a restore that succeeds removes it.
    EXPECT_EQ(folder.read("game.sav"), c.bytes);
  }
}

TEST(FilesPlay, RestoreRefusesLinksAndMissingFiles) {
  // This run is here for the folder it leaves behind, which the refused restores then share.
  Terminal first(GAME_PROGRAM, with_args({"-s"}));
  first.wait_exit();
  std::string folder = first.folder();
  { std::ofstream(folder + "/real.sav", std::ios::binary) << save_header("24 x 80\n"); }
  // The link's target is relative and is looked up in the link's own folder. It has a valid
  // header, so only its being reached through a link can cause the first refusal.
  ASSERT_EQ(symlink("real.sav", (folder + "/link.sav").c_str()), 0);
  const std::pair<const char *, const char *> cases[] = {
      {"link.sav", "Cannot restore from a linked file"},
      {"missing.sav", "missing.sav: No such file or directory"},
  };
  for (auto [name, message] : cases) {
    TerminalOptions o = with_args({name});
    o.folder = folder;
    Terminal t(GAME_PROGRAM, o);
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_TRUE(t.wait_for(message, 2000));
  }
  EXPECT_EQ(file_size(folder + "/real.sav"), 114);
}

TEST(FilesPlay, QuittingIsLoggedAndScored) {
  Terminal t(GAME_PROGRAM, with_args({}));
  wait_for_play(t);
  t.send("Qyes\r");
  ASSERT_TRUE(t.wait_for("Contents of your pack when you quit:"));
  ASSERT_TRUE(t.wait_for("[Press return to continue]"));
  // The letters before the return must not upset the prompt, which waits for the return itself.
  t.send("names\r");
  ASSERT_TRUE(t.wait_for("[Press return to exit]"));
  EXPECT_TRUE(t.wait_for("quit on level"));
  EXPECT_TRUE(t.wait_for("[in real life "));
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
  std::ifstream log(t.folder() + "/aquarn7.log");
  std::string line;
  std::getline(log, line);
  EXPECT_NE(line.find(" fighter "), std::string::npos) << line;
  // getline has removed the line end, so the last seven characters are exactly " 0 quit".
  EXPECT_EQ(line.substr(line.size() - 7), " 0 quit") << line;
  // The new entry takes the place of another one, so the file keeps its size of ten entries.
  EXPECT_EQ(file_size(t.folder() + "/aquarn7.scr"), 1970);
  // The entry is in the file: the list shows it.
  TerminalOptions o = with_args({"-s"});
  o.folder = t.folder();
  Terminal list(GAME_PROGRAM, o);
  EXPECT_EQ(list.wait_exit(), 0);
  EXPECT_NE(list.output().find("quit on level"), std::string::npos);
}

TEST(FilesPlay, AScoreFileHeldByAnotherGameKeepsTheEntryOut) {
  testsupport::TempFolder folder;
  {
    // A first run creates the score file, so there is something to lock and to compare with
    // afterwards.
    TerminalOptions o = with_args({"-s"});
    o.folder = folder.path();
    Terminal list(GAME_PROGRAM, o);
    ASSERT_EQ(list.wait_exit(), 0);
  }
  // This is read before the lock is taken: a process loses its fcntl locks on a file as soon as it
  // closes any descriptor of it, so reading the file later would let the game in.
  const std::string before = folder.read("aquarn7.scr");
  int fd = open(folder.file("aquarn7.scr").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  // The lock covers only the first byte. It belongs to this process, so the game, being another
  // process, finds the byte taken.
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_len = 1;
  ASSERT_EQ(fcntl(fd, F_SETLK, &lock), 0);
  TerminalOptions o = with_args({});
  o.folder = folder.path();
  Terminal t(GAME_PROGRAM, o);
  wait_for_play(t);
  t.send("Qyes\r");
  ASSERT_TRUE(t.wait_for("[Press return to continue]"));
  t.send("\r");
  // The game may take its time before it gives up on the lock, hence the long limit.
  EXPECT_TRUE(t.wait_for("The score file is busy: your score was not recorded.", 15000));
  t.send("\r");
  EXPECT_EQ(t.wait_exit(), 0);
  // Closing also releases the lock. It comes after the game has ended, so the entry has no late
  // chance to get in.
  close(fd);
  EXPECT_EQ(folder.read("aquarn7.scr"), before);
}

// Waits for a restored game's status line.
void wait_for_play_screen(Terminal &t) {
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(t.wait_for("Lvl:"));
  t.wait_quiet();
}

// Starts a game in `folder` and saves it with "S" and "y"; the screen just
// before the save.
std::string play_and_save(const std::string &folder) {
  TerminalOptions o = with_args({});
  o.folder = folder;
  Terminal t(GAME_PROGRAM, o);
  wait_for_play(t);
  // EXPECT is used here because ASSERT returns without a value and this function has to return a
  // string.
  EXPECT_TRUE(go_down_from_the_equipage(t));
  // Waiting messages are paged away first, so that the screen kept for comparison shows plain
  // play. The limit of ten keeps a prompt that never goes away from hanging the test.
  for (int i = 0; i < 10 && t.line(0).find("-- More --") != std::string::npos; i++) {
    t.send(" ");
    t.wait_quiet();
  }
  // Taken before "S", since the save question would otherwise be part of the picture.
  const std::string screen = t.screen();
  t.send("S");
  EXPECT_TRUE(t.wait_for("Save file ("));
  t.send("y");
  EXPECT_EQ(t.wait_exit(), 0);
  return screen;
}

TEST(FilesPlay, SaveThenRestoreGivesTheSameGameAndRemovesTheFile) {
  testsupport::TempFolder folder;
  const std::string before = play_and_save(folder.path());
  ASSERT_TRUE(folder.exists("aquarn77.sav"));
  // The -r option restores from the default save file, so no name is given.
  TerminalOptions o = with_args({"-r"});
  o.folder = folder.path();
  Terminal t(GAME_PROGRAM, o);
  t.wait_quiet();
  EXPECT_EQ(t.screen(), before);
  EXPECT_FALSE(folder.exists("aquarn77.sav"));
  // The game goes on.
  t.send("s");
  t.wait_quiet();
  EXPECT_TRUE(t.running());
  EXPECT_NE(t.screen().find("Lvl:1"), std::string::npos) << t.screen();
}

TEST(FilesPlay, ACopiedSaveRemovesOnlyItselfAndSavesThereAgain) {
  testsupport::TempFolder folder;
  play_and_save(folder.path());
  const std::string bytes = folder.read("aquarn77.sav");
  // The copy still holds the saved path of the file it was made from, so the game could mistake
  // one for the other when it removes a file or saves again.
  folder.write("copy.sav", bytes);
  TerminalOptions o = with_args({"copy.sav"});
  o.folder = folder.path();
  Terminal t(GAME_PROGRAM, o);
  wait_for_play_screen(t);
  EXPECT_FALSE(folder.exists("copy.sav"));
  EXPECT_EQ(folder.read("aquarn77.sav"), bytes);
  // The next save goes to the file restored from, not to the saved path.
  t.send("S");
  ASSERT_TRUE(t.wait_for("Save file ("));
  EXPECT_NE(t.line(0).find("copy.sav"), std::string::npos) << t.line(0);
  t.send("y");
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_TRUE(folder.exists("copy.sav"));
}

TEST(FilesPlay, DamagedCopiesOfAGoodSaveAreRefusedAndKept) {
  testsupport::TempFolder folder;
  play_and_save(folder.path());
  const std::string good = folder.read("aquarn77.sav");
  std::string wrong_marker = good;
  // Byte 114 is the first one after the header. Flipping one bit of the scrambled byte flips the
  // same bit once it is unscrambled, so the header passes and the state's first marker does not.
  wrong_marker[114] = static_cast<char>(wrong_marker[114] ^ 0x01);
  const std::pair<const char *, std::string> cases[] = {
      {"cut after the header", good.substr(0, 114)},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"cut before the end", good.substr(0, good.size() - 3)},
      {"wrong first marker", wrong_marker},
  };
  for (const auto &[what, bytes] : cases) {
    SCOPED_TRACE(what);
    folder.write("bad.sav", bytes);
    TerminalOptions o = with_args({"bad.sav"});
    o.folder = folder.path();
    Terminal t(GAME_PROGRAM, o);
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_TRUE(t.wait_for("Cannot restore file", 2000));
    EXPECT_EQ(folder.read("bad.sav"), bytes);
    // The terminal is back to its normal screen.
    EXPECT_NE(t.output().find("\x1b[?1049l"), std::string::npos);
  }
}

TEST(FilesPlay, TerminationSavesAGameThatRestores) {
  Terminal t(GAME_PROGRAM, with_args({}));
  wait_for_play(t);
  pid_t pid = program_pid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(t.wait_exit(), 1);
  // More than 114 bytes means that state follows the header. The temporary file must be gone,
  // which shows that the save was completed under its final name.
  EXPECT_GT(file_size(t.folder() + "/aquarn77.sav"), 114);
  EXPECT_EQ(file_size(t.folder() + "/aquarn77.sav.tmp"), -1);
  TerminalOptions o = with_args({"-r"});
  o.folder = t.folder();
  Terminal again(GAME_PROGRAM, o);
  wait_for_play_screen(again);
  EXPECT_TRUE(again.running());
  EXPECT_EQ(file_size(t.folder() + "/aquarn77.sav"), -1);
}

// No save is made while there is no game to keep: the hero still being
// made (no level yet, a save that could never be restored) or an ending
// begun.
TEST(FilesPlay, TerminationWithoutAGameToKeepSavesNothing) {
  struct Case {
    const char *what;
    // Each function plays up to the moment to be tested. The lambdas capture nothing, which is
    // what lets them convert to plain function pointers.
    void (*reach)(Terminal &);
    const char *shown;
  } cases[] = {
      {"the hero being made",
       [](Terminal &t) {
         ASSERT_TRUE(t.wait_for("What character class"));
         t.send("1");
         ASSERT_TRUE(t.wait_for("Minimum:"));
         // Escape leaves the question about minimums, and the game goes on to offer a finished
         // character, still before any level exists.
         t.send("\x1b");
       },
       "Is this character okay?"},
      {"an ending",
       [](Terminal &t) {
         wait_for_play(t);
         t.send("Qyes\r");
       },
       "[Press return to continue]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Terminal t(GAME_PROGRAM, with_args({}));
    c.reach(t);
    // A failed ASSERT inside the lambda would not stop this test, so the screen is checked here
    // before the signal is sent.
    ASSERT_TRUE(t.wait_for(c.shown));
    pid_t pid = program_pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_EQ(file_size(t.folder() + "/aquarn77.sav"), -1);
  }
}

}  // namespace
