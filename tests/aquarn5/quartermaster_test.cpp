// The quartermaster's meeting with the hero.
#include <gtest/gtest.h>
#include <monster_turns.h>
#include <quartermaster.h>
#include <world_state.h>

#include <cstdlib>

#include "monster_fixture.h"

namespace {

using Quartermaster = MonsterFixture;

TEST_F(Quartermaster, ASmallPurseSendsHimAwayWhenHeReachesTheHero) {
  purse = 0;
  CreatureRec *merchant = awake_monster("quartermaster", 16, 4);
  plan_monster_move(merchant, false);
  EXPECT_EQ(monster_list, nullptr);
  ASSERT_NE(discard_list, nullptr);
  EXPECT_NE(
      screen.line(0, message_window).find("The quartermaster eyes your small purse and departs."),
      std::string::npos);
}

TEST_F(Quartermaster, HeShowsHisWaresAndSellsOne) {
  purse = 100000;
  CreatureRec *merchant = awake_monster("quartermaster", 16, 4);
  screen.keys(" xa ");
  offer_quartermaster_goods(merchant);
  EXPECT_EQ(monster_list, nullptr);  // gone before the choice
  EXPECT_LT(purse, 100000);
  ASSERT_NE(hero.pack, nullptr);  // the goods bought go to the pack
  EXPECT_EQ(level_items, nullptr);
  // The wrong key was answered before the sale; the item bought is reported.
  EXPECT_NE(screen.line(0, message_window).find("You now have "), std::string::npos);
  EXPECT_EQ(screen.line(0, overlay_window).substr(0, 38), "How about one of the following goods? ");
  const std::string first = screen.line(2, overlay_window);
  EXPECT_EQ(first.substr(0, 4), "[a] ");
  EXPECT_NE(first.find(" Price:"), std::string::npos);
}

TEST_F(Quartermaster, EscapeEndsTheMeetingWithoutASale) {
  purse = 1000;
  CreatureRec *merchant = awake_monster("quartermaster", 16, 4);
  screen.keys(" \x1b");
  offer_quartermaster_goods(merchant);
  EXPECT_EQ(purse, 1000);
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(monster_list, nullptr);
}

}  // namespace
