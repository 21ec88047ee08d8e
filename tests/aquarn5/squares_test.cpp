// Which squares lie on the map, and what a square lets a creature step onto.
#include <gtest/gtest.h>
#include <lists.h>
#include <squares.h>

#include "game_screen.h"

namespace {

struct Squares : ::testing::Test {
  GameScreen screen;
};

// The map's lines are 1 to screen_lines - 3; its columns are the screen's
// width, or the terminal's as it is now (here grown past the screen's).
TEST_F(Squares, TheMapEndsAtTheStatusLinesAndAtTheScreensOrTheTerminalsWidth) {
  screen_cols = 60;
  struct Case {
    int32_t y, x;
    bool on_map, in_cols;
  };
  const Case cases[] = {
      {0, 10, false, false}, {1, 0, true, true},   {21, 59, true, true}, {22, 10, false, false},
      {5, -1, false, false}, {5, 60, false, true}, {5, 79, false, true}, {5, 80, false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(on_map(c.y, c.x), c.on_map) << c.y << "," << c.x;
    EXPECT_EQ(is_on_map_in_cols(c.y, c.x), c.in_cols) << c.y << "," << c.x;
  }
}

TEST_F(Squares, WallsNeedPassingThroughAndLettersBarTheWay) {
  CreatureRec monster{};
  monster.class_index = kMonsterClass;
  mvaddch(5, 5, ' ');
  mvaddch(5, 6, '&');
  mvaddch(5, 7, '.');
  mvwaddch(monster_window, 5, 7, 'K');
  for (int x : {5, 6}) {
    EXPECT_FALSE(can_step_onto(5, x, kSeenMode, &hero)) << x;
    EXPECT_FALSE(can_step_onto(5, x, kSeenMode, nullptr)) << x;
  }
  EXPECT_FALSE(can_step_onto(5, 7, kSeenMode, &monster));
  EXPECT_TRUE(can_step_onto(5, 7, kMapMode, &monster));  // the map shows floor
  set_flag(hero, CF_PASSES_WALLS);
  EXPECT_TRUE(can_step_onto(5, 5, kSeenMode, &hero));
  EXPECT_TRUE(can_step_onto(5, 6, kMapMode, &hero));
}

TEST_F(Squares, OnlyAWittyMonsterStepsOntoAScrollOfScareMonster) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *scroll = static_cast<ItemRec *>(node->data);
  scroll->class_char = '?';
  scroll->kind_index = 7;
  scroll->pos = GridPos{8, 6};
  link_node_front(level_items, node);
  mvaddch(6, 8, '?');
  CreatureRec monster{};
  monster.class_index = kMonsterClass;
  monster.stats.intel = 15;
  EXPECT_FALSE(can_step_onto(6, 8, kSeenMode, &monster));
  EXPECT_TRUE(can_step_onto(6, 8, kMapMode, &monster));
  EXPECT_TRUE(can_step_onto(6, 8, kSeenMode, &hero));
  monster.stats.intel = 16;
  EXPECT_TRUE(can_step_onto(6, 8, kSeenMode, &monster));
  scroll->kind_index = 6;
  monster.stats.intel = 3;
  EXPECT_TRUE(can_step_onto(6, 8, kSeenMode, &monster));
  unlink_node(level_items, node);
  free_item_node(node);
}

}  // namespace
