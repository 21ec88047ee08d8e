// Many random keys over several dungeons: the game neither crashes nor hangs,
// and a save and restore between bursts gives back the game that was saved.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/temp_folder.h"
#include "support/terminal.h"

namespace {

using testsupport::TempFolder;
using testsupport::Terminal;
using testsupport::TerminalOptions;

TEST(Soak, RandomKeysOverSeveralDungeons) {
  const std::string keys = "hjklyubnHJKLYUBNhjklyubnssss.  >>fhfjfkfl";
  for (const char *seed : {"3", "8", "21"}) {
    testsupport::TerminalOptions opts;
    opts.env = {{"SEED", seed}, {"USER", "tester"}, {"LOGNAME", "tester"}};
    Terminal t(GAME_PROGRAM, opts);
    ASSERT_TRUE(t.wait_for("Level: "));
    std::mt19937 pick(static_cast<unsigned>(std::stoi(seed)));
    for (int batch = 0; batch < 30 && t.running(); batch++) {
      std::string typed;
      for (int i = 0; i < 20; i++) typed += keys[pick() % keys.size()];
      t.send(typed);
      t.wait_quiet(20);
    }
    // A death ends the game with status 0; otherwise it still runs.
    if (!t.running()) {
      EXPECT_EQ(t.wait_exit(), 0) << seed;
    }
  }
}

// One random key or short command: moves, runs, fights, every item command
// with a random answer, the help and identify screens, counts, escapes and
// spaces. Nothing that quits, saves, starts a shell or edits the options.
std::string random_command(std::mt19937 &rng) {
  static const std::string kMoves = "hjklyubn";
  static const std::string kCommands = "tpz><s.iIqreWwTPRdc\x12\x0c?/v";
  static const std::string kAnswers = "abcdefghijklmnopqrstuvwxyz*hjkl \x1b\r";
  auto pick = [&](const std::string &from) { return from[rng() % from.size()]; };
  const unsigned roll = rng() % 100;
  if (roll < 45) return std::string(1, pick(kMoves));
  if (roll < 55) return std::string(1, static_cast<char>(toupper(pick(kMoves))));
  if (roll < 60) return std::string("f") + pick(kMoves);
  if (roll < 63) return std::to_string(rng() % 40) + pick(kMoves + "s.");
  if (roll < 90) return std::string(1, pick(kCommands)) + pick(kAnswers) + pick(kAnswers);
  return std::string(1 + rng() % 3, pick(std::string(" \x1b")));
}

// Rows 1 to 23: the map and the status line.
std::string lower_screen(Terminal &t) {
  std::string out;
  for (int row = 1; row < 24; row++) out += t.line(row) + "\n";
  return out;
}

// Closes whatever the burst left open (a prompt, a "--More--", a list)
// until the map and its status line stand and the cursor waits on the hero.
// A lone escape waits a tenth of a second for a sequence: the next key comes
// only after that.
void settle(Terminal &t) {
  for (int round = 0; round < 12 && t.running(); round++) {
    t.wait_quiet(60, 3000);
    const std::string top = t.line(0);
    if (top.find("--More--") != std::string::npos || t.line(23).rfind("Level:", 0) != 0) {
      t.send(" ");
      continue;
    }
    t.send("\x1b");
    t.wait_quiet(250, 3000);
    if (t.line(0) == top && t.line(23).rfind("Level:", 0) == 0) return;
  }
}

TEST(Soak, SavesAndRestoresBetweenRandomBurstsGiveBackTheSavedGame) {
  TempFolder folder;
  TerminalOptions opts;
  opts.folder = folder.path();
  opts.env = {{"HOME", folder.path() + "/"}, {"USER", "tester"}, {"LOGNAME", "tester"}, {"SEED", "11"}};
  std::mt19937 rng(2026);
  std::string saved;
  std::pair<int, int> saved_cursor;
  bool restoring = false;
  for (int round = 0; round < 12; round++) {
    SCOPED_TRACE("round " + std::to_string(round));
    opts.args = restoring ? std::vector<std::string>{"-r"} : std::vector<std::string>{};
    Terminal t(GAME_PROGRAM, opts);
    ASSERT_TRUE(t.wait_for("Level:"));
    t.wait_quiet(100);
    if (restoring) {
      ASSERT_EQ(lower_screen(t), saved);
      ASSERT_EQ(t.cursor(), saved_cursor);
    }
    std::string keys;
    for (int i = 0; i < 25; i++) keys += random_command(rng);
    t.send(keys);
    settle(t);
    if (!t.running()) {
      // The hero died and the game ended well: a new one starts.
      ASSERT_EQ(t.wait_exit(), 0) << t.screen();
      restoring = false;
      continue;
    }
    saved = lower_screen(t);
    saved_cursor = t.cursor();
    t.send("S");
    ASSERT_TRUE(t.wait_for("Save file (")) << t.screen();
    t.send("y");
    ASSERT_EQ(t.wait_exit(), 0) << t.screen();
    ASSERT_TRUE(folder.exists("quarn3.save"));
    restoring = true;
  }
}

}  // namespace
