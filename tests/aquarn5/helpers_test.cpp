// The helpers: stepping onto squares, the direction prompt, the texts of
// found traps and the stops of a careful run.
#include <gtest/gtest.h>
#include <helpers.h>
#include <lists.h>
#include <random.h>

#include <string>

#include "game_screen.h"

namespace {

struct Helpers : ::testing::Test {
  GameScreen screen;
};

TEST_F(Helpers, WallsNeedPassingThroughAndLettersBarTheWay) {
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

TEST_F(Helpers, OnlyAWittyMonsterStepsOntoAScrollOfScareMonster) {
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

TEST_F(Helpers, ADirectionIsAskedUntilAMoveLetterOrEscape) {
  screen.keys("xL");
  EXPECT_TRUE(ask_direction());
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
  EXPECT_LT(kept, 380);
}

TEST_F(Helpers, FoundTrapsAreToldTerselyOrInFull) {
  EXPECT_EQ(std::string(name_trap_kind('`')), "You found a poison dart trap.");
  EXPECT_EQ(std::string(name_trap_kind('\'')), "You found a maze entrance");
  opt_terse = true;
  EXPECT_EQ(std::string(name_trap_kind('`')), "A dart trap.");
  EXPECT_EQ(std::string(name_trap_kind('}')), "A beartrap.");
  opt_terse = false;
  EXPECT_EQ(name_trap_kind('.'), nullptr);
}

struct RunCase {
  const char *line9;   // the map above the hero's line, columns 38 to 42
  const char *line10;  // the hero's line
  bool runs_on;
};

TEST_F(Helpers, ARunEastStopsAtADoorAheadOrASecondPassage) {
  const RunCase cases[] = {
      {"     ", "#####", true},   // a plain passage
      {"  #  ", "#####", false},  // a passage leaves above the hero
      {"   # ", "#####", true},   // a diagonal square is not in his line
      {"     ", "###+#", false},  // a door ahead
      {"     ", "+####", true},   // a door behind
      {"   ! ", "#####", false},  // something to look at
  };
  for (const RunCase &c : cases) {
    GameScreen fresh;
    mvaddstr(9, 38, c.line9);
    mvaddstr(10, 38, c.line10);
    hero.pos = hero.prev_pos = GridPos{40, 10};
    run_dir = 'l';
    running = door_stop = true;
    first_move = false;
    look_around(false, false);
    EXPECT_EQ(running, c.runs_on) << c.line9 << "/" << c.line10;
    EXPECT_EQ(static_cast<char>(mvwinch(view_window, 10, 40)), '@');
  }
  running = door_stop = false;
}

}  // namespace

namespace {

// A dark room at (30, 5), 20 wide and 10 high, whose floor the hero has seen.
void lay_dark_room() {
  for (RoomRec &room : rooms) room = RoomRec{0, 0, 0, 0, ROOM_ABSENT, nullptr, nullptr};
  rooms[0] = RoomRec{30, 5, 20, 10, ROOM_DARK, nullptr, nullptr};
  for (int32_t y = 5; y < 15; y++)
    for (int32_t x = 30; x < 50; x++) {
      const char c = y == 5 || y == 14 ? '-' : (x == 30 || x == 49 ? '|' : '.');
      mvaddch(y, x, c);
      mvwaddch(view_window, y, x, c);
    }
  mvaddch(10, 30, '+');
  mvwaddch(view_window, 10, 30, '+');
  mvaddch(10, 29, '#');
}

TEST(LookAround, LeavingADarkRoomErasesItsFloorButKeepsWallsAndDoors) {
  GameScreen screen;
  lay_dark_room();
  hero.prev_pos = GridPos{30, 10};  // on the door
  hero.pos = GridPos{29, 10};       // out into the passage
  hero_room = &rooms[0];
  mvwaddch(view_window, 10, 30, '@');
  look_around(false, false);
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 10, 31)), ' ');  // floor forgotten
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 11, 31)), ' ');
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 9, 30)), '|');   // wall kept
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 10, 30)), '+');  // door kept
  EXPECT_EQ(static_cast<char>(mvwinch(view_window, 10, 29)), '@');
  EXPECT_EQ(hero_room, nullptr);
  EXPECT_EQ(hero.prev_pos, hero.pos);
  rooms[0] = RoomRec{};
}

}  // namespace
