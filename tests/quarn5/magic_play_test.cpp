// Using items in the real program: drinking a potion found on the first
// level, and throwing arrows at a monster in view.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

TerminalOptions seeded(int seed) { return q5test::seeded_play(std::to_string(seed)); }

struct Spot {
  int row = -1, col = -1;
};

Spot find_on_map(Terminal &t, char wanted) {
  for (int row = 1; row <= 22; row++) {
    std::string line = t.line(row);
    size_t col = line.find(wanted);
    if (col != std::string::npos) return Spot{row, static_cast<int>(col)};
  }
  return Spot{};
}

int sign(int n) { return n > 0 ? 1 : n < 0 ? -1 : 0; }

char move_key(int dy, int dx) {
  static const char keys[3][3] = {{'y', 'k', 'u'}, {'h', '.', 'l'}, {'b', 'j', 'n'}};
  return keys[dy + 1][dx + 1];
}

char at(Terminal &t, int row, int col) {
  std::string line = t.line(row);
  return col < static_cast<int>(line.size()) ? line[col] : ' ';
}

// The keys that walk from `from` to `to`, diagonally first and then
// straight, when every square on the way shows floor; empty otherwise.
std::string walk_keys(Terminal &t, Spot from, Spot to) {
  std::string keys;
  Spot here = from;
  while (here.row != to.row || here.col != to.col) {
    int dy = sign(to.row - here.row), dx = sign(to.col - here.col);
    here = Spot{here.row + dy, here.col + dx};
    bool last = here.row == to.row && here.col == to.col;
    if (!last && at(t, here.row, here.col) != '.') return "";
    keys += move_key(dy, dx);
  }
  return keys;
}

// Whether `text` shows on the screen within about `ms` milliseconds; unlike
// wait_for, a text that never comes is no failure.
bool shows(Terminal &t, const std::string &text, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    t.wait_quiet(50, 200);
    if (t.screen().find(text) != std::string::npos) return true;
  }
  return false;
}

// The pack letter in a "... (x)" message.
char pack_letter(const std::string &message) {
  size_t open = message.rfind('(');
  return open != std::string::npos && open + 1 < message.size() ? message[open + 1] : 0;
}

// Seeds whose first room shows a potion the hero can walk to, tried in
// turn until one of them is a kind that drinking does not identify.
TEST(MagicPlay, QuaffAnUnknownPotionAndNameIt) {
  bool offered = false;
  for (int seed = 1; seed <= 200 && !offered; seed++) {
    Terminal t(GAME_PROGRAM, seeded(seed));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    t.wait_quiet(60);
    Spot hero = find_on_map(t, '@'), potion = find_on_map(t, '!');
    if (potion.row < 0) continue;
    std::string path = walk_keys(t, hero, potion);
    if (path.empty()) continue;
    t.send(path);
    if (!shows(t, "potion (", 1000)) continue;
    char letter = pack_letter(t.line(0));
    t.send("q");
    ASSERT_TRUE(t.wait_for("quaff? (* for list):"));
    t.send(std::string(1, letter));
    t.wait_quiet(100);
    // The potion's message waits for the naming question; a kind that
    // drinking identifies (or one that says nothing) asks none.
    std::string effect = t.line(0);
    size_t more = effect.find("--More--");
    if (more == std::string::npos || more == 0) continue;
    t.send(" ");
    if (!shows(t, "What do you want to call it?", 500)) continue;
    offered = true;
    EXPECT_EQ(t.line(0), "What do you want to call it?");
    t.send("fizzy\r");
    t.wait_quiet(100);
    EXPECT_EQ(t.line(0), "");
    t.send("D");
    ASSERT_TRUE(t.wait_for("want a list?"));
    t.send("!");
    EXPECT_TRUE(t.wait_for("A potion called fizzy(")) << t.screen();
  }
  EXPECT_TRUE(offered);
}

// Seeds whose first room shows a monster in line with the hero over open
// floor; the hero throws arrows at it.
TEST(MagicPlay, ThrowArrowsAtAMonster) {
  bool thrown = false;
  for (int seed = 1; seed <= 200 && !thrown; seed++) {
    Terminal t(GAME_PROGRAM, seeded(seed));
    ASSERT_TRUE(t.wait_for("Level: 1"));
    t.wait_quiet(60);
    Spot hero = find_on_map(t, '@');
    Spot target;
    for (int row = 1; row <= 22 && target.row < 0; row++) {
      std::string line = t.line(row);
      for (int col = 0; col < static_cast<int>(line.size()); col++) {
        if (!isupper(static_cast<unsigned char>(line[col]))) continue;
        int dy = row - hero.row, dx = col - hero.col;
        if (dy != 0 && dx != 0 && abs(dy) != abs(dx)) continue;
        Spot from = hero;
        std::string path = walk_keys(t, from, Spot{row, col});
        if (!path.empty()) target = Spot{row, col};
      }
    }
    if (target.row < 0) continue;
    thrown = true;
    t.send("I");
    ASSERT_TRUE(t.wait_for("inventory:"));
    t.send("e");
    ASSERT_TRUE(t.wait_for(" arrows"));
    int arrows = atoi(t.line(0).c_str() + 3);
    char direction = move_key(sign(target.row - hero.row), sign(target.col - hero.col));
    t.send("t");
    ASSERT_TRUE(t.wait_for("Which direction?"));
    t.send(std::string(1, direction));
    ASSERT_TRUE(t.wait_for("throw? (* for list):"));
    t.send("e");  // the arrows of the starting pack
    t.wait_quiet(150);
    std::string top = t.line(0);
    EXPECT_TRUE(top.find("The arrow hits the ") == 0 || top.find("The arrow misses the ") == 0 ||
                top.find("You have defeated the ") == 0)
        << "seed " << seed << "\n"
        << t.screen();
    if (top.find("--More--") != std::string::npos) t.send(" ");
    t.wait_quiet(100);
    t.send("I");
    ASSERT_TRUE(t.wait_for("inventory:"));
    t.send("e");
    EXPECT_TRUE(t.wait_for("e) " + std::to_string(arrows - 1) + " +0,+0 arrows")) << t.screen();
  }
  EXPECT_TRUE(thrown);
}

}  // namespace
