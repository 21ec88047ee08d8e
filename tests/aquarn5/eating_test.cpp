// Eating: the taste of a ration by the roll with the point it gives, the
// fruit named, and the food clock filled up to its limit.
#include <chance.h>
#include <eating.h>
#include <gtest/gtest.h>
#include <item_creation.h>
#include <pack.h>

#include <string>

#include "items_fixture.h"

namespace {

// Meals of a fixed hero.
using Eating = FixedHero;

TEST_F(Eating, ARationTastesAwfulWhenTheRollIsAbove70) {
  ListNode *rations = make_item_of_kind(':', kRation, 0, 0);
  item_of(rations)->count = 400;
  ASSERT_TRUE(add_item_to_pack(rations, true, nullptr));
  int awful = 0;
  for (int seed = 0; seed < 300; ++seed) {
    seed_random(static_cast<uint32_t>(seed));
    const bool expected = next_random() % 100 > 70;
    seed_random(static_cast<uint32_t>(seed));
    hero.stats.exp = 0;  // far below the next level, whose messages would hide the taste
    const uint32_t exp = hero.stats.exp;
    food_left = 0;
    hunger_state = 2;
    msg_col = 0;
    flushinp();
    GameScreen::keys(std::string("a") + std::string(8, ' '));  // spaces for a new level's messages
    eat_command();
    const bool yuk = message().find("Yuk, this food tastes awful") != std::string::npos;
    EXPECT_EQ(yuk, expected) << seed;
    if (!yuk) {
      EXPECT_NE(message().find("Yum, that tasted good"), std::string::npos) << seed;
    }
    EXPECT_EQ(hero.stats.exp, exp + (yuk ? 1 : 0));
    EXPECT_GE(food_left, 1100);
    EXPECT_LT(food_left, 1500);
    EXPECT_EQ(hunger_state, 0);
    awful += yuk;
  }
  EXPECT_EQ(pack_entry(0)->count, 100);
  EXPECT_GT(awful, 300 * 20 / 100);
  EXPECT_LT(awful, 300 * 38 / 100);
}

TEST_F(Eating, EatingTheFruitNamesItAndTheClockStopsAt2000) {
  ASSERT_TRUE(take(':', kFruit));
  food_left = 1500;
  GameScreen::keys("a");
  eat_command();
  EXPECT_NE(message().find("My, that was a yummy mango"), std::string::npos);
  EXPECT_EQ(food_left, 2000);
  EXPECT_EQ(hero.pack, nullptr);
}

}  // namespace
