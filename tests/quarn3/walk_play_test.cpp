// Walking and running in the real program.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/terminal.h"

namespace {

using testsupport::Key;
using testsupport::Terminal;

// Seed 7 starts the hero in a wide lit room without a monster.
testsupport::TerminalOptions seeded(const char *seed = "7") {
  testsupport::TerminalOptions opts;
  opts.env = {{"SEED", seed}, {"USER", "tester"}, {"LOGNAME", "tester"}};
  return opts;
}

// The hero's square on the screen: (column, line).
std::pair<int, int> find_hero(Terminal &t) {
  t.wait_quiet();
  for (int y = 1; y < 23; y++) {
    size_t x = t.line(y).find('@');
    if (x != std::string::npos) return {static_cast<int>(x), y};
  }
  ADD_FAILURE() << "no hero on the screen:\n" << t.screen();
  return {-1, -1};
}

char shown_at(Terminal &t, int x, int y) {
  std::string line = t.line(y);
  return x >= 0 && x < static_cast<int>(line.size()) ? line[x] : ' ';
}

TEST(WalkPlay, StepsWithLettersAndTheKeypad) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Level: 1"));
  auto [x, y] = find_hero(t);
  ASSERT_EQ(shown_at(t, x - 1, y), '.');
  ASSERT_EQ(shown_at(t, x - 2, y), '.');
  t.send("h");
  EXPECT_EQ(find_hero(t), std::make_pair(x - 1, y));
  t.key(Key::Kp4);
  EXPECT_EQ(find_hero(t), std::make_pair(x - 2, y));
  t.key(Key::Right);
  EXPECT_EQ(find_hero(t), std::make_pair(x - 1, y));
  t.key(Key::Kp6);
  EXPECT_EQ(find_hero(t), std::make_pair(x, y));
  EXPECT_EQ(t.line(23).substr(0, 8), "Level: 1");
}

TEST(WalkPlay, RunsStopAtWallsAndDoors) {
  Terminal t(GAME_PROGRAM, seeded());
  ASSERT_TRUE(t.wait_for("Level: 1"));
  auto [x, y] = find_hero(t);
  // Without the "f" prefix a run goes through to the wall or onto a door.
  t.send("H");
  auto [left, left_y] = find_hero(t);
  EXPECT_EQ(left_y, y);
  EXPECT_LT(left, x - 1);
  EXPECT_NE(std::string("|#").find(shown_at(t, left - 1, y)), std::string::npos) << t.screen();
  // Control and the cursor key run too.
  t.key(Key::Right, testsupport::kCtrl);
  auto [right, right_y] = find_hero(t);
  EXPECT_EQ(right_y, y);
  EXPECT_GT(right, x);
  EXPECT_NE(std::string("|#").find(shown_at(t, right + 1, y)), std::string::npos) << t.screen();
  // With "f" the run stops beside a door in its line or column, or at the wall.
  t.send("fh");
  auto [stop, stop_y] = find_hero(t);
  EXPECT_EQ(stop_y, y);
  EXPECT_LT(stop, right);
  bool by_wall = shown_at(t, stop - 1, y) == '|';
  bool by_door = shown_at(t, stop - 1, y) == '+' || shown_at(t, stop, y - 1) == '+' ||
                 shown_at(t, stop, y + 1) == '+';
  EXPECT_TRUE(by_wall || by_door) << t.screen();
}

}  // namespace
