// The hero walks, runs and falls in the real program. The levels are fixed
// by SEED; the tests read the map off the screen where they can, and a
// change in the order of random draws shows up in the ones that cannot.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Key;
using testsupport::Terminal;
using testsupport::TerminalOptions;

TerminalOptions with_seed(const char *seed) { return q5test::seeded_play(seed); }

using q5test::find_hero;
using q5test::shown_at;

class Walking : public ::testing::Test {
 protected:
  void start(const char *seed) {
    t = std::make_unique<Terminal>(GAME_PROGRAM, with_seed(seed));
    ASSERT_TRUE(t->wait_for("Level: 1"));
    t->wait_quiet();
  }
  std::unique_ptr<Terminal> t;
};

TEST_F(Walking, StepsWithLettersAndTheKeypad) {
  start("7");
  struct Way {
    char letter;
    Key arrow, back, pad, pad_back;  // cursor keys and the numeric keypad
    int dx, dy;
  };
  const Way ways[] = {{'h', Key::Left, Key::Right, Key::Kp4, Key::Kp6, -1, 0},
                      {'l', Key::Right, Key::Left, Key::Kp6, Key::Kp4, 1, 0},
                      {'k', Key::Up, Key::Down, Key::Kp8, Key::Kp2, 0, -1},
                      {'j', Key::Down, Key::Up, Key::Kp2, Key::Kp8, 0, 1}};
  int tried = 0;
  for (const Way &way : ways) {
    auto [x, y] = find_hero(*t);
    if (shown_at(*t, x + way.dx, y + way.dy) != '.') continue;
    tried++;
    t->send(std::string(1, way.letter));
    t->wait_quiet();
    EXPECT_EQ(find_hero(*t), std::make_pair(x + way.dx, y + way.dy)) << way.letter;
    t->key(way.back);
    t->wait_quiet();
    EXPECT_EQ(find_hero(*t), std::make_pair(x, y)) << way.letter << " and back by the arrow";
    t->key(way.arrow);
    t->wait_quiet();
    EXPECT_EQ(find_hero(*t), std::make_pair(x + way.dx, y + way.dy)) << "arrow " << way.letter;
    t->send(std::string(1, "lhjk"[&way - ways]));  // back by letter
    t->wait_quiet();
    EXPECT_EQ(find_hero(*t), std::make_pair(x, y));
    t->key(way.pad);
    t->wait_quiet();
    EXPECT_EQ(find_hero(*t), std::make_pair(x + way.dx, y + way.dy)) << "keypad " << way.letter;
    t->key(way.pad_back);
    t->wait_quiet();
    EXPECT_EQ(find_hero(*t), std::make_pair(x, y));
  }
  EXPECT_GE(tried, 2);
  // Into a wall: nothing moves and no time passes.
  auto [x, y] = find_hero(*t);
  while (shown_at(*t, x, y - 1) == '.') {
    t->send("k");
    t->wait_quiet();
    y--;
  }
  t->send("k");
  t->wait_quiet();
  EXPECT_EQ(find_hero(*t), std::make_pair(x, y));
}

// On the first level of SEED 65 the hero starts in a room without monsters,
// in line with a door on its right wall.
TEST_F(Walking, RunsStopBeforeADoorOnItAndAtTheWall) {
  start("65");
  auto [x, y] = find_hero(*t);
  std::string line = t->line(y);
  size_t door = line.find('+', x);
  ASSERT_NE(door, std::string::npos) << "the layout of SEED 65 changed:\n" << t->screen();
  for (size_t i = x + 1; i < door; i++) ASSERT_EQ(line[i], '.') << t->screen();
  int door_x = static_cast<int>(door);

  t->key(Key::Right, testsupport::kShift);  // runs until something is beside him
  t->wait_quiet();
  EXPECT_EQ(find_hero(*t), std::make_pair(door_x - 1, y)) << t->screen();
  t->send("L");  // a plain run goes on to the door and stops there
  t->wait_quiet();
  EXPECT_EQ(find_hero(*t), std::make_pair(door_x, y)) << t->screen();
  t->send("H");
  t->wait_quiet();
  auto [wx, wy] = find_hero(*t);
  EXPECT_EQ(wy, y);
  EXPECT_EQ(shown_at(*t, wx - 1, wy), '|') << t->screen();
  EXPECT_EQ(shown_at(*t, door_x, y), '+');  // the door is drawn again behind him
}

// SEED 1459: a hidden trap door lies up and right of the hero's first square.
TEST_F(Walking, FallsThroughATrapDoorAndTakesTheStairs) {
  start("1459");
  t->send("u");
  ASSERT_TRUE(t->wait_for("You fell into a trap!")) << "the layout of SEED 1459 changed";
  ASSERT_TRUE(t->wait_for("Level: 2"));
  t->wait_quiet();
  // Find the stairs in the lit room and walk onto them.
  auto [x, y] = find_hero(*t);
  int sx = -1, sy = -1;
  for (int row = 1; row <= 22; row++) {
    size_t at = t->line(row).find('%');
    if (at != std::string::npos) sx = static_cast<int>(at), sy = row;
  }
  ASSERT_GE(sx, 0) << t->screen();
  while (x != sx || y != sy) {
    int dx = (sx > x) - (sx < x), dy = (sy > y) - (sy < y);
    const char *keys[3][3] = {{"y", "k", "u"}, {"h", "", "l"}, {"b", "j", "n"}};
    t->send(keys[dy + 1][dx + 1]);
    t->send(" ");  // ends any message of what he stepped on
    t->wait_quiet();
    auto now = find_hero(*t);
    ASSERT_NE(now, std::make_pair(x, y)) << t->screen();
    x = now.first;
    y = now.second;
  }
  t->send(">");
  EXPECT_TRUE(t->wait_for("Level: 3"));
}

TEST_F(Walking, NoWayDownOffTheStairs) {
  start("7");
  t->send(">");
  EXPECT_TRUE(t->wait_for("I see no way down"));
  EXPECT_TRUE(t->wait_for("Level: 1"));
}

}  // namespace
