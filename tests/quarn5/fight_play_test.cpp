// Fighting in the real game: the hero rests until a monster comes at him,
// fights it to the end, and the same seed gives the same fight every time.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

struct FightResult {
  std::string kill_line;        // the message that told of the kill, or empty
  std::string status;           // the status line at the end
  std::string screen;           // the whole screen at the end
  bool came_from_afar = false;  // the monster was seen away from the hero first
};

// The move key toward a neighbour offset.
char direction_key(int dy, int dx) {
  static const char keys[3][3] = {{'y', 'k', 'u'}, {'h', '.', 'l'}, {'b', 'j', 'n'}};
  return keys[dy + 1][dx + 1];
}

// Rests (searching) until a monster stands next to the hero, then hits it
// until the game says it is defeated, the hero dies, or time runs out.
FightResult rest_and_fight(const std::string &seed) {
  TerminalOptions opts;
  opts.env = {{"SEED", seed}, {"LOGNAME", "tester"}};
  Terminal t(GAME_PROGRAM, opts);
  FightResult result;
  if (!t.wait_for("Level: 1")) return result;
  for (int action = 0; action < 400 && t.running(); action++) {
    t.wait_quiet(40);
    std::string top = t.line(0);
    if (top.find("efeated") != std::string::npos) {
      result.kill_line = top.substr(0, top.find("--More--"));
      if (top.find("--More--") != std::string::npos) t.send(" ");
      t.wait_quiet(40);
      break;
    }
    if (top.find("--More--") != std::string::npos) {
      t.send(" ");
      continue;
    }
    if (t.screen().find("REST") != std::string::npos) break;  // the tombstone
    auto [row, col] = t.cursor();
    char key = 0;
    for (int dy = -1; dy <= 1 && key == 0; dy++) {
      std::string line = t.line(row + dy);
      for (int dx = -1; dx <= 1 && key == 0; dx++) {
        int x = col + dx;
        if ((dy != 0 || dx != 0) && x >= 0 && x < static_cast<int>(line.size()) &&
            isupper(static_cast<unsigned char>(line[x])))
          key = direction_key(dy, dx);
      }
    }
    if (key == 0) {
      for (int y = 1; y <= 22 && !result.came_from_afar; y++) {
        std::string line = t.line(y);
        for (char c : line) result.came_from_afar = result.came_from_afar || isupper(c);
      }
      key = 's';
    }
    t.send(std::string(1, key));
  }
  result.status = t.line(23);
  result.screen = t.screen();
  return result;
}

TEST(FightPlay, MonsterComesAndIsDefeated) {
  FightResult fight = rest_and_fight("12");
  EXPECT_TRUE(fight.came_from_afar) << fight.screen;
  EXPECT_EQ(fight.kill_line.rfind("You have defeated the ", 0), 0u) << fight.screen;
  EXPECT_EQ(fight.status.find("Exp: 1/0"), std::string::npos) << fight.status;
  EXPECT_NE(fight.status.find("Exp: "), std::string::npos) << fight.status;
}

TEST(FightPlay, SameSeedSameFight) {
  FightResult first = rest_and_fight("12");
  FightResult second = rest_and_fight("12");
  EXPECT_EQ(first.kill_line, second.kill_line);
  EXPECT_EQ(first.screen, second.screen);
}

}  // namespace
