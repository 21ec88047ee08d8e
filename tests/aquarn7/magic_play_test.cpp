// Potions, scrolls and the use command in the real program: the empty pack,
// a thief's sense of gold, the menus of acquirement and genocide in a game
// whose hero starts with both scrolls, and an assassin's poison put to use.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;
using testsupport::TerminalOptions;

TEST(QuaffReadPlay, AnEmptyPackHasNothingToQuaffOrRead) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  t.send(" ");
  t.wait_quiet();
  t.send("q");
  EXPECT_TRUE(t.wait_for("You aren't carrying anything.")) << t.screen();
  t.send(" ");
  t.wait_quiet();
  t.send("r");
  EXPECT_TRUE(t.wait_for("You aren't carrying anything.")) << t.screen();
}

TEST(QuaffReadPlay, AThiefSensesGoldOrAPullDownward) {
  TerminalOptions options;
  options.env = {{"QUARNOPTS", "class=thief"}};
  Terminal t(GAME_PROGRAM, options);
  wait_for_play(t);
  t.send(" ");
  t.wait_quiet();
  t.send("G");
  for (int i = 0; i < 5; ++i) {
    t.wait_quiet();
    const std::string screen = t.screen();
    if (screen.find("You begin to feel greedy and you sense gold.") != std::string::npos ||
        screen.find("You begin to feel a pull downward") != std::string::npos)
      return;
    t.send(" ");
  }
  ADD_FAILURE() << t.screen();
}

// Reads a scroll of the pack, found by its letter in the inventory, and
// waits for what it opens.
void read_a_scroll(Terminal &t) {
  t.send("i");
  t.wait_quiet();
  char letter = 0;
  for (int row = 0; row < 24 && letter == 0; ++row) {
    const std::string line = t.line(row);
    if (line.find("scroll titled") != std::string::npos) letter = line[0];
  }
  ASSERT_NE(letter, 0) << t.screen();
  t.send(" ");
  t.wait_quiet();
  t.send("r");
  ASSERT_TRUE(t.wait_for("read what")) << t.screen();
  t.send(std::string(1, letter));
  ASSERT_TRUE(t.wait_for("As you read the scroll, it vanishes.")) << t.screen();
  t.send(" ");
  t.wait_quiet();
}

void make_a_ring_of_protection(Terminal &t) {
  ASSERT_TRUE(t.wait_for("What do you want to create?")) << t.screen();
  t.send(",m=");  // no relics or monsters for a player
  ASSERT_TRUE(t.wait_for("Which ring?")) << t.screen();
  EXPECT_NE(t.line(0).find("a) protection"), std::string::npos) << t.screen();
  t.send("a");
  EXPECT_TRUE(t.wait_for("ring of protection")) << t.screen();
}

void wipe_out_giant_rats(Terminal &t) {
  ASSERT_TRUE(t.wait_for("You have been granted the boon of genocide!--More--")) << t.screen();
  t.send(" ");
  ASSERT_TRUE(t.wait_for("[42]  su-monster")) << t.screen();
  t.send(" ");
  ASSERT_TRUE(t.wait_for("[84]")) << t.screen();
  t.send(" ");
  ASSERT_TRUE(t.wait_for("[97]  storm giant")) << t.screen();
  t.wait_quiet();
  EXPECT_EQ(t.line(0), "Which monster do you wish to wipe out?") << t.screen();
  t.send("rats\r");
  ASSERT_TRUE(t.wait_for("Please enter a number in the displayed range --")) << t.screen();
  t.send("1\r");
  EXPECT_TRUE(t.wait_for("You have wiped out the giant rat.")) << t.screen();
}

TEST(QuaffReadPlay, AcquirementMakesAnItemAndGenocideWipesOutAKind) {
  Terminal t(SCROLL_GAME);
  wait_for_play(t);
  t.send(" ");
  t.wait_quiet();
  for (int scroll = 0; scroll < 2; ++scroll) {
    read_a_scroll(t);
    if (t.screen().find("What do you want to create?") != std::string::npos)
      make_a_ring_of_protection(t);
    else
      wipe_out_giant_rats(t);
    t.send(" ");
    t.wait_quiet();
  }
  t.send("i");
  t.wait_quiet();
  EXPECT_NE(t.screen().find("ring of protection"), std::string::npos) << t.screen();
  EXPECT_EQ(t.screen().find("scroll titled"), std::string::npos) << t.screen();
}

// Control-U with nothing in the pack takes no time and asks nothing more.
TEST(UsePlay, AnEmptyPackHasNothingToUse) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  t.send(" ");
  t.wait_quiet();
  const std::string status = t.line(23);
  t.send("\x15");
  EXPECT_TRUE(t.wait_for("You aren't carrying anything.")) << t.screen();
  t.send(" ");
  t.wait_quiet();
  EXPECT_EQ(t.line(23), status);
}

// With a weapon or armour bought and nothing to use, control-U says so.
TEST(UsePlay, APackWithNothingUsableSaysSo) {
  Terminal t(GAME_PROGRAM);
  wait_for_play(t);
  ASSERT_FALSE(price_weapon_or_armour(t).empty()) << t.screen();
  t.send("#");
  t.wait_quiet();
  t.send(" \x15");
  EXPECT_TRUE(t.wait_for("Nothing to use")) << t.screen();
}

// Buys the Equipage's potion of poison, the one an assassin always finds
// there; false when it lies out of a straight walk.
bool buy_poison(Terminal &t) {
  EXPECT_TRUE(t.wait_for("You are welcome to spend whatever you have.")) << t.screen();
  t.send(" ");
  std::set<std::pair<int, int>> priced;
  for (int tries = 0; tries < 6; tries++) {
    const auto from = hero_square(t);
    std::pair<int, int> target{-1, -1};
    for (int r = kFirstMapRow; r <= kLastMapRow && target.first < 0; r++) {
      const std::string line = t.line(r);
      for (int c = 0; c < static_cast<int>(line.size()); c++) {
        if (line[c] != '!' || priced.count({r, c}) != 0 || !straight_path(t, from, r, c)) continue;
        target = {r, c};
        break;
      }
    }
    if (target.first < 0 || !walk_to(t, target.first, target.second)) return false;
    priced.insert(target);
    t.send("$");
    t.wait_quiet();
    if (t.line(0).find("potion of poison") == std::string::npos) continue;
    t.send("#");
    t.wait_quiet();
    return true;
  }
  return false;
}

// An assassin uses the poison: with no weapon in hand it pours away, and the
// pack is empty again.
TEST(UsePlay, AnAssassinsPoisonPoursAwayWithoutAWeapon) {
  TerminalOptions options;
  options.env = {{"QUARNOPTS", "class=assassin"}};
  for (int game = 0; game < 5; game++) {
    Terminal t(GAME_PROGRAM, options);
    wait_for_play(t);
    if (!buy_poison(t)) continue;
    t.send(" \x15");
    ASSERT_TRUE(t.wait_for("use what")) << t.screen();
    t.send("a");
    EXPECT_TRUE(t.wait_for("The poison pours on the floor and disappears!")) << t.screen();
    t.send(" i");
    EXPECT_TRUE(t.wait_for("You are empty handed.")) << t.screen();
    return;
  }
  ADD_FAILURE() << "no game let the assassin walk to the poison";
}

}  // namespace
