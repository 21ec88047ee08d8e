// The quartermaster's meeting with the hero, in place and in the real game.
#include <gtest/gtest.h>
#include <monster_turns.h>
#include <quartermaster.h>
#include <world_state.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "monster_fixture.h"
#include "staged_game.h"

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

// Whether the screen below the message line holds the list and nothing
// else: offer lines, the purse line and blank lines.
bool only_the_list(testsupport::Terminal &t) {
  static const std::regex offer(R"(\[[a-j]\] .* Price: *[0-9]+)");
  static const std::regex purse(R"(Purse:  [0-9]+)");
  bool whole = true;
  for (int row = 1; row < 24; row++) {
    const std::string line = t.line(row);
    const bool fits =
        line.empty() || std::regex_match(line, offer) || std::regex_match(line, purse);
    EXPECT_TRUE(fits) << "row " << row << ": " << line;
    whole = whole && fits;
  }
  return whole;
}

// The merchant leaves as his list is shown; the floor where he stood comes
// back with the map once the meeting is over, never on top of the list.
TEST(QuartermasterPlay, TheListStandsWholeAndTheMapComesBackWhenItGoes) {
  testsupport::Terminal t(STAGED_GAME, staged_scene("merchant"));
  ASSERT_TRUE(begin_scene(t, "A quartermaster is near."));
  for (int turn = 0; turn < 20 && t.line(0).find("shows you his wares") == std::string::npos;
       turn++) {
    t.send(t.line(0).find("More") != std::string::npos ? " " : "s");
    t.wait_quiet();
  }
  ASSERT_NE(t.line(0).find("The quartermaster shows you his wares.--More--"), std::string::npos);
  int row = -1;
  size_t col = std::string::npos;
  for (int r = 1; r < 22 && col == std::string::npos; r++)
    if ((col = t.line(r).find('q')) != std::string::npos) row = r;
  ASSERT_GE(row, 1) << t.screen();
  t.send(" ");
  ASSERT_TRUE(t.wait_for("How about one of the following goods?"));
  t.wait_quiet();
  EXPECT_TRUE(only_the_list(t)) << t.screen();
  t.send("x");
  ASSERT_TRUE(t.wait_for("Please enter one of the listed items."));
  t.wait_quiet();
  EXPECT_TRUE(only_the_list(t)) << t.screen();
  t.key(testsupport::Key::Escape);
  t.wait_quiet();
  EXPECT_EQ(t.screen().find("Price:"), std::string::npos) << t.screen();
  ASSERT_GT(t.line(row).size(), col) << t.screen();
  EXPECT_EQ(t.line(row)[col], '.') << t.screen();
  EXPECT_NE(t.screen().find('@'), std::string::npos);
  EXPECT_NE(t.line(23).find("Au:100000"), std::string::npos) << t.line(23);
}

}  // namespace
