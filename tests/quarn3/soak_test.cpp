// Many random keys over several dungeons: the game neither crashes nor hangs,
// and a save and restore between bursts gives back the game that was saved.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/save_soak.h"
#include "support/temp_folder.h"
#include "support/terminal.h"

namespace {

using testsupport::TempFolder;
using testsupport::Terminal;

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

TEST(Soak, SavesAndRestoresBetweenRandomBurstsGiveBackTheSavedGame) {
  TempFolder folder;
  testsupport::SaveSoak soak;
  soak.program = GAME_PROGRAM;
  soak.options.folder = folder.path();
  soak.options.env = {
      {"HOME", folder.path() + "/"}, {"USER", "tester"}, {"LOGNAME", "tester"}, {"SEED", "11"}};
  soak.save_file = "quarn3.save";
  soak.more_text = "--More--";
  soak.status_start = "Level:";
  // Every command but quitting, saving, the shell and the option screen.
  soak.random_command = [](std::mt19937 &rng) {
    return testsupport::random_command(rng, "tpz><s.iIqreWwTPRdc\x12\x0c?/v");
  };
  testsupport::run_save_soak(soak);
}

}  // namespace
