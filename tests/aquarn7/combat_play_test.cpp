// Fighting in the real program: a hero who rests until a monster reaches him
// is struck at or missed, with the texts of the blows.
#include <gtest/gtest.h>

#include <string>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;

constexpr const char *kBlowTexts[] = {"hit you.", "injured you.", "smacked you.", "misses you.",
                                      "doesn't hit you."};

bool shows_blow(const std::string &line) {
  for (const char *text : kBlowTexts)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// New games until a monster comes at the resting hero; each game rests a
// bounded number of turns.
TEST(CombatPlay, RestingUntilAMonsterStrikesShowsTheBlow) {
  constexpr int kGames = 40;
  constexpr int kRests = 60;
  for (int game = 0; game < kGames; ++game) {
    Terminal t(GAME_PROGRAM);
    wait_for_play(t);
    if (!go_down_from_the_equipage(t)) continue;
    for (int rest = 0; rest < kRests && t.running(); ++rest) {
      t.send("9.");
      t.wait_quiet(40);
      const std::string top = t.line(0);
      if (shows_blow(top)) {
        RecordProperty("blow", "game " + std::to_string(game) + ": " + top);
        return;
      }
      t.send(" ");  // past any "-- More --"
    }
  }
  FAIL() << "no monster struck the resting hero in " << kGames << " games";
}

}  // namespace
