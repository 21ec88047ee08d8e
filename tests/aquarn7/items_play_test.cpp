// Items in the real program: the empty pack, and gold picked up.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "play_helpers.h"
#include "support/terminal.h"

namespace {

using testsupport::Terminal;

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
// straight to it, or is hit as he picks it up, is left for the next.
TEST(ItemsPlay, GoldIsPickedUpIntoThePurse) {
  bool gold_done = false;
  for (int game = 0; game < 20 && !gold_done; game++) {
    Terminal t(GAME_PROGRAM);
    wait_for_play(t);
    if (!go_down_from_the_equipage(t)) continue;
    std::pair<int, int> target;
    if (!find_target(t, "*", &target)) continue;
    if (!walk_to(t, target.first, target.second)) continue;
    t.wait_quiet();
    // A monster's blow on the gold's square makes the hero drop it.
    if (t.screen().find("You drop what you are picking up!") != std::string::npos) continue;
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
  const std::string quote = price_weapon_or_armour(t);
  ASSERT_FALSE(quote.empty()) << t.screen();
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
