// Many random keys over several dungeons: the game neither crashes nor hangs.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/terminal.h"

namespace {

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

}  // namespace
