// What a square holds: its layers, free squares near another and the step test.
#include <chance.h>
#include <gtest/gtest.h>
#include <rooms.h>
#include <squares.h>

#include <set>
#include <utility>

#include "map_fixture.h"

namespace {

class Squares : public MapFixture {};

// The map, the monster window and the view each answer for themselves: a rat
// over a floor square the hero remembers as a trap.
TEST_F(Squares, EachLayerOfASquareAnswersFromItsOwnWindow) {
  draw({".."}, 5);
  add_monster('R', 0, 5);
  mvwaddch(view_window, 5, 0, '^');
  EXPECT_EQ(map_char(5, 0), '.');
  EXPECT_EQ(monster_char(5, 0), 'R');
  EXPECT_TRUE(has_monster_char(5, 0));
  EXPECT_EQ(view_char(5, 0), '^');
  EXPECT_EQ(char_at(5, 0), 'R');
  EXPECT_EQ(monster_char(5, 1), ' ');
  EXPECT_FALSE(has_monster_char(5, 1));
  EXPECT_EQ(char_at(5, 1), '.');
}

TEST_F(Squares, AFreeSpotMayLieTwoStepsOut) {
  // Only (4, 10) is free; the square between is rock and the start a wall.
  draw({"  | ."}, 10);
  hero.pos = GridPos{70, 20};
  for (uint32_t seed = 1; seed <= 20; seed++) {
    seed_random(seed);
    const GridPos start{2, 10};
    const GridPos *spot = find_free_spot(&start, 2);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(*spot, (GridPos{4, 10}));
    EXPECT_EQ(find_free_spot(&start, 1), nullptr);
  }
}

TEST_F(Squares, FreeSpotsSkipTheHeroAndTakeItemsOffTradingPosts) {
  draw({".!."}, 10);
  hero.pos = GridPos{0, 10};
  const GridPos start{1, 10};
  std::set<std::pair<int, int>> seen;
  for (uint32_t seed = 1; seed <= 60; seed++) {
    seed_random(seed);
    const GridPos *spot = find_free_spot(&start, 1);
    ASSERT_NE(spot, nullptr);
    seen.insert({spot->x, spot->y});
  }
  EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{1, 10}, {2, 10}}));
  level_type = LEVEL_TRADING_POST;
  for (uint32_t seed = 1; seed <= 20; seed++) {
    seed_random(seed);
    const GridPos *spot = find_free_spot(&start, 1);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(*spot, (GridPos{2, 10}));
  }
}

TEST_F(Squares, AScareMonsterScrollKeepsDullMonstersOff) {
  draw({"....."}, 5);
  add_item('?', 7, 2, 5);
  CreatureRec *orc = add_monster('O', 0, 5);
  EXPECT_FALSE(can_step_onto(5, 2, 2, orc));
  orc->stats.intel = 16;
  EXPECT_TRUE(can_step_onto(5, 2, 2, orc));
  orc->stats.intel = 10;
  EXPECT_TRUE(can_step_onto(5, 2, 1, orc));  // the map alone
  EXPECT_TRUE(can_step_onto(5, 2, 2, &hero));
}

// A spot asked for with no creature (where a wandering monster may come)
// is judged for one without powers: walls and trees refuse it, floor and a
// scroll take it.
TEST_F(Squares, ASquareAskedForWithoutACreatureIsJudgedForAPlainOne) {
  draw({"|. -&?"}, 5);
  add_item('?', 7, 5, 5);
  for (int x : {0, 2, 3, 4}) EXPECT_FALSE(can_step_onto(5, x, 2, nullptr)) << x;
  EXPECT_TRUE(can_step_onto(5, 1, 2, nullptr));
  EXPECT_TRUE(can_step_onto(5, 5, 2, nullptr));
}

TEST_F(Squares, StepTestAgainstWallsAndMonsters) {
  draw({"|. -&"}, 5);
  CreatureRec *rat = add_monster('R', 1, 5);
  EXPECT_FALSE(can_step_onto(5, 0, 2, &hero));
  EXPECT_FALSE(can_step_onto(5, 2, 2, &hero));
  EXPECT_FALSE(can_step_onto(5, 4, 1, &hero));
  EXPECT_FALSE(can_step_onto(5, 1, 2, &hero));  // the rat stands there
  EXPECT_TRUE(can_step_onto(5, 1, 1, &hero));   // the map alone
  set_flag(hero, CF_PASSES_WALLS);
  EXPECT_TRUE(can_step_onto(5, 3, 1, &hero));
  // Mode 3: a monster may step onto what it is after, a charmed one onto a
  // foe of another kind.
  CreatureRec hunter{};
  hunter.class_index = kMonsterClass;
  hunter.kind_index = 2;
  EXPECT_FALSE(can_step_onto(5, 1, 3, &hunter));
  hunter.destination = &rat->pos;
  EXPECT_TRUE(can_step_onto(5, 1, 3, &hunter));
  hunter.destination = nullptr;
  set_flag(hunter, CF_CHARMED);
  EXPECT_TRUE(can_step_onto(5, 1, 3, &hunter));
  hunter.kind_index = rat->kind_index;
  EXPECT_FALSE(can_step_onto(5, 1, 3, &hunter));
}

}  // namespace
