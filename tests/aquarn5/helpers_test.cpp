// The helpers: stepping onto squares, the direction prompt and the texts of
// found traps.
#include <chance.h>
#include <gtest/gtest.h>
#include <helpers.h>
#include <lists.h>

#include <string>

#include "game_screen.h"

namespace {

// The tests check which squares a creature may enter, how a key becomes a direction, and which
// text a trap's character gives. Entering is decided from the characters drawn in the windows, so
// each test paints its squares before it asks. The direction prompt reads keys, which are pushed
// before the call. Curses calls take the row first, while a GridPos holds the column first.
struct Helpers : ::testing::Test {
  GameScreen screen;
};

TEST_F(Helpers, WallsNeedPassingThroughAndLettersBarTheWay) {
  CreatureRec monster{};
  monster.class_index = kMonsterClass;
  mvaddch(5, 5, ' ');
  mvaddch(5, 6, '&');
  mvaddch(5, 7, '.');
  // The letter is on the monster window only, so it bars the way by what is seen but not by the
  // map.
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

TEST_F(Helpers, OnlyAWittyMonsterStepsOntoAScrollOfScareMonster) {
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *scroll = static_cast<ItemRec *>(node->data);
  scroll->class_char = '?';
  scroll->kind_index = 7;
  // The record must lie where the character is drawn: column 8, row 6.
  scroll->pos = GridPos{8, 6};
  link_node_front(level_items, node);
  mvaddch(6, 8, '?');
  CreatureRec monster{};
  monster.class_index = kMonsterClass;
  monster.stats.intel = 15;
  EXPECT_FALSE(can_step_onto(6, 8, kSeenMode, &monster));
  EXPECT_TRUE(can_step_onto(6, 8, kMapMode, &monster));
  EXPECT_TRUE(can_step_onto(6, 8, kSeenMode, &hero));
  // The limit lies between 15, which is refused, and 16, which passes.
  monster.stats.intel = 16;
  EXPECT_TRUE(can_step_onto(6, 8, kSeenMode, &monster));
  scroll->kind_index = 6;
  monster.stats.intel = 3;
  EXPECT_TRUE(can_step_onto(6, 8, kSeenMode, &monster));
  unlink_node(level_items, node);
  free_item_node(node);
}

TEST_F(Helpers, ADirectionIsAskedUntilAMoveLetterOrEscape) {
  screen.keys("xL");
  EXPECT_TRUE(ask_direction());
  // The x is no direction and is passed over; the capital L then counts as a step right.
  EXPECT_EQ(direction, (GridPos{1, 0}));
  EXPECT_EQ(msg_col, 0);
  screen.keys("b");
  EXPECT_TRUE(ask_direction());
  EXPECT_EQ(direction, (GridPos{-1, 1}));
  screen.keys("\x1b");
  EXPECT_FALSE(ask_direction());
}

TEST_F(Helpers, AConfusedHeroKeepsHisDirectionAboutOneTimeInFive) {
  seed_random(9);
  set_flag(hero, CF_CONFUSED);
  int kept = 0;
  for (int i = 0; i < 1000; i++) {
    screen.keys("k");
    ASSERT_TRUE(ask_direction());
    ASSERT_FALSE(direction == (GridPos{0, 0}));
    kept += direction == GridPos{0, -1};
  }
  // 21 in 100 keep it, and one in eight of the others draws it again.
  EXPECT_GT(kept, 230);
  // 0.21 + 0.79 / 8 is about 0.31, so near 309 of the 1000 are expected.
  EXPECT_LT(kept, 380);
}

TEST_F(Helpers, FoundTrapsAreToldTerselyOrInFull) {
  EXPECT_EQ(std::string(name_trap_kind('`')), "You found a poison dart trap.");
  EXPECT_EQ(std::string(name_trap_kind('\'')), "You found a maze entrance");
  opt_terse = true;
  EXPECT_EQ(std::string(name_trap_kind('`')), "A dart trap.");
  EXPECT_EQ(std::string(name_trap_kind('}')), "A beartrap.");
  // The option is global and the screen does not reset it, so it is put back for later tests.
  opt_terse = false;
  EXPECT_EQ(name_trap_kind('.'), nullptr);
}

}  // namespace
