// The score and log files of all five programs, run in a terminal: a FIFO
// or a symbolic link in their place, a score file that is cut or garbled,
// and one the player may not write. Each game's own fuzz corpus gives the
// score files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/terminal.h"

namespace {

using testsupport::TempFolder;
using testsupport::Terminal;
using testsupport::TerminalOptions;

constexpr char kFifoRefused[] = "Sorry, the score file is not a regular file: it is left alone.";
constexpr char kLinkRefused[] = "Sorry, the score file is a symbolic link: it is left alone.";
constexpr char kLogFifoRefused[] = "Sorry, the log file is not a regular file: it is left alone.";
constexpr char kLogLinkRefused[] = "Sorry, the log file is a symbolic link: it is left alone.";
constexpr char kDamaged[] =
    "Sorry, the score file is damaged: it is shown as far as it reads, not changed.";
constexpr char kReadOnly[] = "Sorry, the score file is read-only: the list cannot be changed.";
constexpr char kNotRecorded[] = "Sorry, your score could not be recorded.";

struct Game {
  const char *name;
  const char *program;
  const char *ready;                  // on the screen once the first turn waits for a key
  const char *yes;                    // the answer to "Really quit?"
  const char *heading;                // the score list's first line
  const char *seed;                   // a score file with entries, in the game's corpus
  size_t header;                      // bytes before the first entry
  size_t record;                      // bytes of one entry
  std::vector<const char *> entries;  // the seed's entries as listed, best first
  std::string score_file() const { return std::string(name) + ".scr"; }
  std::string log_file() const { return std::string(name) + ".log"; }
  std::string corpus(const std::string &file) const {
    return std::string(CORPUS_FOLDER) + "/" + name + "_scores/" + file;
  }
};

// gtest names a game by its name, not by its bytes.
void PrintTo(const Game &game, std::ostream *out) { *out << game.name; }

const Game kGames[] = {
    {"quarn5",
     QUARN5_PROGRAM,
     "Level: 1",
     "y",
     "Top Ten Scores:",
     "seed-three-deaths",
     0,
     1124,
     {" 1    85 root: killed on level 80 by a troll.",
      " 2    45 root: killed on level 51 by Nubbet the Wonder Badger.",
      " 3    28 root: killed on level 93 by a yeti."}},
    {"quarn4",
     QUARN4_PROGRAM,
     "Exp: 1/0",
     "y",
     "Top Ten Quarnists:",
     "seed-1",
     0,
     180,
     {"1\t300\tann: killed on level 4 by a kobold.", "2\t120\tbob: quit on level 2.",
      "3\t99\tcy: A total winner on level 26."}},
    {"quarn3",
     QUARN3_PROGRAM,
     "Level: 1",
     "y",
     "Top Ten Adventurers:",
     "seed-three",
     100,
     188,
     {"1\t500\ttester: killed on level 3 by a kobold.", "2\t400\tbob: quit on level 4.",
      "3\t300\talice: A total winner on level 5."}},
    {"aquarn7",
     AQUARN7_PROGRAM,
     "You have been quested to retrieve the",
     "yes\r",
     "Top 10 Adventurers:",
     "seed-scores",
     0,
     197,
     {"  1       4500\troot (fighter):"}},
    {"aquarn5",
     AQUARN5_PROGRAM,
     "You have been quested to retrieve the",
     "y",
     "Top 20 Adventurers:",
     "seed-scores-four-games",
     0,
     269,
     {"  1       5120\tTess (magician):", "  2        830\tBrusko (thief):",
      "  3        640\tOrla (fighter):", "  4        120\tVim (cleric):"}},
};

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool has(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

mode_t kind_of(const std::string &path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// A run in `folder` with `args` after the program.
TerminalOptions in_folder(const TempFolder &folder, std::vector<std::string> args) {
  TerminalOptions options;
  options.folder = folder.path();
  options.args = std::move(args);
  options.env = {{"LOGNAME", "tester"}};
  return options;
}

class ScoreFiles : public ::testing::TestWithParam<Game> {
 protected:
  const Game &game() const { return GetParam(); }

  // Runs "-s" in `folder`; the output once the program has ended with 0.
  // With `as_other` a test run as root runs the game as another user, as
  // root may write any file.
  std::string list_scores(const TempFolder &folder, bool as_other = false) {
    Terminal t = start(folder, {"-s"}, as_other);
    EXPECT_EQ(t.wait_exit(), 0);
    return t.output();
  }

  // Plays to the first turn in `folder`, quits with Q and the answer, and
  // answers the ending's prompts; the output once it has ended with 0.
  std::string quit(const TempFolder &folder, bool as_other = false) {
    Terminal t = start(folder, {}, as_other);
    bool ready = false;
    for (int round = 0; round < 60 && !ready && t.running(); round++) {
      t.wait_quiet();
      const std::string screen = t.screen();
      if (has(screen, game().ready))
        ready = true;
      else if (has(screen, "What character class") || has(screen, "Please enter a character"))
        t.send("1");
      else if (has(screen, "Is this character okay?"))
        t.send("y");
      else if (has(screen, "Minimum:"))
        t.send("\x1b");
      else if (has(screen, "re-roll the character?"))
        t.send("n");
    }
    EXPECT_TRUE(ready) << "no first turn:\n" << t.screen();
    if (!ready) return t.output();
    for (int more = 0; more < 5 && has(t.line(0), "More"); more++) {
      t.send(" ");
      t.wait_quiet();
    }
    t.send("Q");
    if (!t.wait_for("eally quit?")) return t.output();
    t.send(game().yes);
    // The pack, "[Press return to continue]" and "[Press return to exit]".
    for (int prompt = 0; prompt < 8 && t.running(); prompt++) {
      t.wait_quiet();
      t.send(has(t.line(0), "More") ? " " : "\r");
    }
    EXPECT_EQ(t.wait_exit(), 0);
    return t.output();
  }

  // The seed's entries that lie whole within its first `size` bytes.
  std::vector<const char *> entries_within(size_t size) const {
    std::vector<const char *> whole;
    for (size_t i = 0; i < game().entries.size(); i++)
      if (game().header + (i + 1) * game().record <= size) whole.push_back(game().entries[i]);
    return whole;
  }

 private:
  Terminal start(const TempFolder &folder, std::vector<std::string> args, bool as_other) {
    if (!as_other || geteuid() != 0) return Terminal(game().program, in_folder(folder, args));
    // Root writes any file: the game runs as nobody, in a folder it may use.
    chmod(folder.path().c_str(), 0777);
    std::vector<std::string> wrapped = {"--reuid=65534", "--regid=65534", "--clear-groups",
                                        game().program};
    wrapped.insert(wrapped.end(), args.begin(), args.end());
    return Terminal(kSetpriv, in_folder(folder, wrapped));
  }

 public:
  static constexpr char kSetpriv[] = "/usr/bin/setpriv";
};

// A FIFO as the score file neither blocks "-s" nor the start of a game
// that is then quit, nor does one as the log; each gets its line.
TEST_P(ScoreFiles, AFifoIsRefusedWithoutBlocking) {
  struct Case {
    const char *what;
    bool log;   // the log is the FIFO, not the score file
    bool play;  // a game quit with Q, not "-s"
    const char *line;
  } cases[] = {
      {"score file, -s", false, false, kFifoRefused},
      {"score file, quitting", false, true, kFifoRefused},
      {"log file, quitting", true, true, kLogFifoRefused},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string fifo = folder.file(c.log ? game().log_file() : game().score_file());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0) << strerror(errno);
    const std::string out = c.play ? quit(folder) : list_scores(folder);
    EXPECT_TRUE(has(out, c.line)) << out;
    EXPECT_EQ(kind_of(fifo), static_cast<mode_t>(S_IFIFO));
    EXPECT_EQ(has(out, kNotRecorded), c.play && !c.log) << out;
  }
}

// A symbolic link as the score or log file is never followed: the file it
// names is neither created nor changed.
TEST_P(ScoreFiles, ASymbolicLinkIsNeverFollowed) {
  const std::string seed = read_file(game().corpus(game().seed));
  ASSERT_FALSE(seed.empty());
  struct Case {
    const char *what;
    bool log;
    bool target_exists;
    bool play;
    const char *line;
  } cases[] = {
      {"score file to nothing, -s", false, false, false, kLinkRefused},
      {"score file to nothing, quitting", false, false, true, kLinkRefused},
      {"score file to a score file, -s", false, true, false, kLinkRefused},
      {"score file to a score file, quitting", false, true, true, kLinkRefused},
      {"log file to nothing, quitting", true, false, true, kLogLinkRefused},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder elsewhere, folder;
    const std::string target = elsewhere.file("target");
    if (c.target_exists) elsewhere.write("target", seed);
    const std::string link = folder.file(c.log ? game().log_file() : game().score_file());
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0) << strerror(errno);
    const std::string out = c.play ? quit(folder) : list_scores(folder);
    EXPECT_TRUE(has(out, c.line)) << out;
    EXPECT_EQ(kind_of(link), static_cast<mode_t>(S_IFLNK));
    if (c.target_exists) {
      EXPECT_TRUE(read_file(target) == seed) << "the linked file was changed";
    } else {
      EXPECT_FALSE(elsewhere.exists("target"));
    }
  }
}

// A score file that does not read back whole is listed as far as it reads,
// with a line saying it is damaged, and never written: by "-s" nor by an
// ending, which says the score was not recorded.
TEST_P(ScoreFiles, ADamagedScoreFileIsShownAsFarAsItReadsAndKept) {
  struct Case {
    const char *file;  // in the game's corpus
    bool cut;          // the seed's first bytes; else no entry reads
    bool play;
  } cases[] = {
      {"seed-cut-1-byte", true, false},
      {"seed-cut-50-bytes", true, false},
      {"seed-cut-within-third-entry", true, false},
      {"seed-cut-half", true, false},
      {"seed-cut-size-less-one", true, false},
      {"seed-random-bytes", false, false},
      {"seed-all-ff", false, false},
      {"seed-cut-half", true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.play ? ", quitting" : ", -s"));
    const std::string bytes = read_file(game().corpus(c.file));
    ASSERT_FALSE(bytes.empty());
    TempFolder folder;
    folder.write(game().score_file(), bytes);
    const std::string out = c.play ? quit(folder) : list_scores(folder);
    EXPECT_TRUE(folder.read(game().score_file()) == bytes) << "the score file was changed";
    EXPECT_TRUE(has(out, game().heading)) << out;
    EXPECT_TRUE(has(out, kDamaged)) << out;
    EXPECT_EQ(has(out, kNotRecorded), c.play) << out;
    const std::vector<const char *> shown =
        c.cut ? entries_within(bytes.size()) : std::vector<const char *>{};
    for (size_t i = 0; i < game().entries.size(); i++)
      EXPECT_EQ(has(out, game().entries[i]), i < shown.size()) << game().entries[i] << "\n" << out;
  }
}

// A score file the player may not write is listed whole, read-only, saying
// so; an ending then says the score was not recorded.
TEST_P(ScoreFiles, AnUnwritableScoreFileIsListedReadOnly) {
  if (geteuid() == 0 && access(kSetpriv, X_OK) != 0)
    GTEST_SKIP() << "run as root without " << kSetpriv << ": every file is writable";
  const std::string seed = read_file(game().corpus(game().seed));
  for (bool play : {false, true}) {
    SCOPED_TRACE(play ? "quitting" : "-s");
    TempFolder folder;
    folder.write(game().score_file(), seed);
    ASSERT_EQ(chmod(folder.file(game().score_file()).c_str(), 0444), 0);
    const std::string out = play ? quit(folder, true) : list_scores(folder, true);
    EXPECT_TRUE(folder.read(game().score_file()) == seed) << "the score file was changed";
    for (const char *entry : game().entries) EXPECT_TRUE(has(out, entry)) << entry << "\n" << out;
    EXPECT_TRUE(has(out, kReadOnly)) << out;
    EXPECT_EQ(has(out, kNotRecorded), play) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(AllGames, ScoreFiles, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game> &info) {
                           return std::string(info.param.name);
                         });

}  // namespace
