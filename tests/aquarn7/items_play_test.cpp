// Items in the real program: the empty pack, and gold picked up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;

constexpr int kFirstMapRow = 1;
constexpr int kLastMapRow = 21;
constexpr const char *kItemChars = "!?:)]=/;";

char at(Terminal &t, int row, int col) {
  const std::string line = t.line(row);
  return col >= 0 && col < static_cast<int>(line.size()) ? line[col] : ' ';
}

std::pair<int, int> hero_square(Terminal &t) {
  t.wait_quiet();
  return t.cursor();
}

// Squares the hero may cross on the way: floor and items.
bool passable(char c) { return c == '.' || c == '*' || strchr(kItemChars, c) != nullptr; }

// Whether the hero reaches (row, col) along his line and then its column.
bool straight_path(Terminal &t, std::pair<int, int> from, int row, int col) {
  for (int c = from.second; c != col; c += col > from.second ? 1 : -1)
    if (c != from.second && !passable(at(t, from.first, c))) return false;
  for (int r = from.first; r != row; r += row > from.first ? 1 : -1)
    if (!passable(at(t, r, col))) return false;
  return true;
}

// Steps toward the square, the column first, until the hero stands on it; a step spent fighting
// a monster in the way is taken again, and a fight's "-- More --" answered.
// False when the hero never gets there (held, asleep, or still fighting).
bool walk_to(Terminal &t, int row, int col) {
  for (int step = 0; step < 100; step++) {
    if (t.line(0).find("-- More --") != std::string::npos) {
      t.send(" ");
      continue;
    }
    const auto at = hero_square(t);
    if (at.first == row && at.second == col) return true;
    if (at.second != col)
      t.send(col > at.second ? "l" : "h");
    else
      t.send(row > at.first ? "j" : "k");
    t.wait_quiet();
  }
  return false;
}

// The first square showing one of `chars` that the hero can walk to.
bool find_target(Terminal &t, const char *chars, std::pair<int, int> *target) {
  const auto from = hero_square(t);
  for (int r = kFirstMapRow; r <= kLastMapRow; r++) {
    const std::string line = t.line(r);
    for (int c = 0; c < static_cast<int>(line.size()); c++) {
      if (strchr(chars, line[c]) == nullptr || !straight_path(t, from, r, c)) continue;
      *target = {r, c};
      return true;
    }
  }
  return false;
}

TEST(ItemsPlay, AnEmptyPackHasNothingToShowOrDrop) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  t.send(" ");
  t.wait_quiet();
  t.send("I");
  EXPECT_TRUE(t.wait_for("You aren't carrying anything")) << t.screen();
  t.send(" d");
  EXPECT_TRUE(t.wait_for("You aren't carrying anything.")) << t.screen();
}

// The first dungeon level holds gold; a game whose hero cannot walk
// straight to it is left for the next.
TEST(ItemsPlay, GoldIsPickedUpIntoThePurse) {
  bool gold_done = false;
  for (int game = 0; game < 20 && !gold_done; game++) {
    Terminal t(GAME_PROGRAM);
    wait_for_play(t);
    if (!go_down_from_the_equipage(t)) continue;
    std::pair<int, int> target;
    if (!find_target(t, "*", &target)) continue;
    if (!walk_to(t, target.first, target.second)) continue;
    EXPECT_TRUE(t.wait_for("gold pieces.")) << t.screen();
    EXPECT_NE(t.line(0).find("You found "), std::string::npos) << t.screen();
    gold_done = true;
  }
  EXPECT_TRUE(gold_done);
}

TEST(ItemsPlay, AnEmptyPackHasNothingToWieldWearTakeOffOrEat) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  t.send(" ");
  t.wait_quiet();
  for (const char *key : {"w", "W", "T", "e"}) {
    t.send(key);
    EXPECT_TRUE(t.wait_for("You aren't carrying anything.")) << key << "\n" << t.screen();
    t.send(" ");
    t.wait_quiet();
  }
}

// A new game begins in the Equipage; the goods under the hero are priced,
// bought without a second question, and listed in the pack.
TEST(ItemsPlay, TheEquipagePricesAndSellsItsGoods) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  EXPECT_TRUE(t.wait_for("Welcome to Friendly Fiend's Equipage")) << t.screen();
  EXPECT_TRUE(t.wait_for("You are welcome to spend whatever you have.")) << t.screen();
  t.send(" ");
  std::pair<int, int> target;
  ASSERT_TRUE(find_target(t, ")]", &target)) << t.screen();
  ASSERT_TRUE(walk_to(t, target.first, target.second)) << t.screen();
  t.send("$");
  ASSERT_TRUE(t.wait_for("pieces of gold")) << t.screen();
  const std::string quote = t.line(0);
  EXPECT_NE(quote.find(" for only "), std::string::npos) << quote;
  const std::string name = quote.substr(0, quote.find(" for only "));
  t.send("#");
  t.wait_quiet();
  EXPECT_EQ(t.line(0).find("Do you want to buy it?"), std::string::npos) << t.screen();
  t.send(" i");
  t.wait_quiet();
  EXPECT_NE(t.screen().find("a) "), std::string::npos) << t.screen();
}

// A fighter sets no traps, and there is no pool in the Equipage.
TEST(ItemsPlay, TrapsAndPoolsRefuseWhereTheyCannotBe) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  t.send(" ^");
  EXPECT_TRUE(t.wait_for("Only thieves and assassins can set traps.")) << t.screen();
  t.send(" D");
  EXPECT_TRUE(t.wait_for("I see no shimmering pool here")) << t.screen();
}

}  // namespace
