// The hero's steps on a small drawn map: diagonals past door corners, a
// monster in the way, a bear trap, runs that bend, stop at a door and at a
// junction; and the walk across the border of an outdoor sector.
#include <chance.h>
#include <command.h>
#include <gtest/gtest.h>
#include <levels.h>
#include <movement.h>
#include <traps.h>

#include <string>

#include "game_screen.h"
#include "safe_hero.h"
#include "small_map.h"

namespace {

struct Moves : ::testing::Test {
  GameScreen screen;
  SmallMap map;
};

struct StepCase {
  GridPos from;
  int32_t dy, dx;
  GridPos to;  // where the hero ends
  bool took;   // whether the step used the turn
};

TEST_F(Moves, StepsOnTheSmallMap) {
  const StepCase cases[] = {
      {{6, 2}, 1, 1, {6, 2}, false},   // diagonal onto the door past its wall corner
      {{6, 4}, -1, 1, {6, 4}, false},  // the same from below
      {{6, 3}, 0, 1, {7, 3}, true},    // straight onto the door
      {{7, 3}, 0, 1, {8, 3}, true},    // out into the passage
      {{8, 3}, 1, -1, {8, 3}, false},  // diagonal from the passage into the wall
      {{2, 2}, 1, 1, {3, 3}, true},    // diagonal inside the room
      {{1, 2}, 0, -1, {1, 2}, false},  // into the wall
      {{12, 6}, 1, 0, {12, 7}, true},  // down the passage
  };
  for (const StepCase &c : cases) {
    hero.pos = hero.prev_pos = c.from;
    took_time = true;
    move_hero(c.dy, c.dx);
    EXPECT_EQ(hero.pos, c.to) << c.from.x << "," << c.from.y;
    EXPECT_EQ(took_time, c.took) << c.from.x << "," << c.from.y;
  }
}

TEST_F(Moves, AFighterStrikesLevelOver10PlusOneTimesOtherClassesOnce) {
  struct Blows {
    int16_t class_index;
    int32_t level;
    int32_t blows;
  };
  const Blows cases[] = {{0, 1, 1},  {0, 9, 1},  {0, 10, 2}, {0, 20, 3},
                         {0, 29, 3}, {1, 20, 1}, {2, 29, 1}, {3, 25, 1}};
  for (const Blows &c : cases) {
    hero.class_index = c.class_index;
    hero.stats.level = c.level;
    EXPECT_EQ(hero_blow_count(), c.blows) << c.class_index << " " << c.level;
  }
}

TEST_F(Moves, AStepIntoAMonsterAttacksInsteadOfMoving) {
  SmallMap::add_monster(GridPos{3, 2}, 'K', 10);
  hero.pos = GridPos{2, 2};
  running = true;
  move_hero(0, 1);
  EXPECT_EQ(hero.pos, (GridPos{2, 2}));
  EXPECT_FALSE(running);
}

TEST_F(Moves, ABearTrapHoldsTheHeroForThreeMoves) {
  TrapRec &trap = SmallMap::add_trap(GridPos{4, 4}, '}');
  hero.pos = GridPos{4, 3};
  msg_col = 0;
  move_hero(1, 0);
  EXPECT_EQ(hero.pos, (GridPos{4, 4}));
  EXPECT_EQ(hero.stuck_turns, 3);
  EXPECT_NE(trap.flags & TRAP_FOUND, 0u);
  for (int i = 0; i < 3; ++i) {
    msg_col = 0;
    move_hero(-1, 0);
    EXPECT_EQ(hero.pos, (GridPos{4, 4}));
    EXPECT_EQ(last_message, std::string("You are still stuck in the bear trap"));
  }
  move_hero(-1, 0);
  EXPECT_EQ(hero.pos, (GridPos{4, 3}));
}

// Runs with the shifted move key until the run ends.
void run(const char *keys) {
  GameScreen::keys(keys);
  run_command_turn();
  for (int turns = 0; running && turns < 40; ++turns) run_command_turn();
}

TEST_F(Moves, ARunBendsRoundThePassageCornerAndStopsOnTheDoor) {
  hero.pos = hero.prev_pos = GridPos{12, 5};
  run("K");
  EXPECT_EQ(hero.pos, (GridPos{7, 3}));
  EXPECT_FALSE(running);
  EXPECT_EQ(run_dir, 'h');
}

TEST_F(Moves, ARunStopsWhereThePassageForks) {
  hero.pos = hero.prev_pos = GridPos{12, 6};
  run("J.");
  EXPECT_EQ(hero.pos, (GridPos{12, 7}));
  EXPECT_FALSE(running);
  EXPECT_EQ(run_dir, 'j');
}

TEST_F(Moves, WalkingOntoTheTopBorderGrowsTheNextSectorFromTheStripLeft) {
  keep_hero_from_harm();
  seed_random(5);
  depth = -1;
  build_level(kLevelOutdoor);
  ASSERT_EQ(depth, 0);
  hero.pos = hero.prev_pos = GridPos{10, 2};
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *item = static_cast<ItemRec *>(node->data);
  item->class_char = '!';
  item->pos = GridPos{20, 3};
  link_node_front(level_items, node);
  mvaddch(3, 20, '!');
  const CreatureRec *monster = SmallMap::add_monster(GridPos{30, 4}, 'K', 5);
  std::string strip[3];
  for (int j = 0; j < 3; ++j) strip[j] = GameScreen::line(2 + j, stdscr).substr(1, screen_cols - 2);

  move_hero(-1, 0);
  const int shift = screen_lines - 8;
  EXPECT_EQ(level_type, kLevelOutdoor);
  EXPECT_EQ(hero.pos, (GridPos{10, screen_lines - 6}));
  EXPECT_EQ(hero_room, &rooms[0]);
  for (int j = 0; j < 3; ++j)
    EXPECT_EQ(GameScreen::line(screen_lines - 6 + j, stdscr).substr(1, screen_cols - 2), strip[j]);
  EXPECT_EQ(item->pos, (GridPos{20, 3 + shift}));
  EXPECT_EQ(level_items, node);
  EXPECT_EQ(monster->pos, (GridPos{30, 4 + shift}));
  EXPECT_TRUE(SmallMap::listed(monster_list, monster));
  EXPECT_EQ(static_cast<char>(mvwinch(monster_window, 4 + shift, 30) & A_CHARTEXT), 'K');
  const std::string edge(static_cast<size_t>(screen_cols), '-');
  EXPECT_EQ(GameScreen::line(1, stdscr), edge);
  EXPECT_EQ(GameScreen::line(screen_lines - 3, stdscr), edge);
  for (int y = 2; y < screen_lines - 3; ++y) {
    EXPECT_EQ(mvinch(y, 0) & A_CHARTEXT, static_cast<chtype>('|'));
    EXPECT_EQ(mvinch(y, screen_cols - 1) & A_CHARTEXT, static_cast<chtype>('|'));
  }
}

// The first outdoor sector of a fixed seed, the hero just out of level 1.
void build_first_sector() {
  seed_random(5);
  depth = -1;
  GameScreen::keys(std::string(100, ' '));  // for the monsters that notice him
  build_level(kLevelOutdoor);
}

// Through a corner the hero crosses the top border and arrives inside the
// next sector's borders, on a square no new monster took.
TEST_F(Moves, CrossingAtACornerArrivesInsideTheBorders) {
  build_first_sector();
  hero.pos = hero.prev_pos = GridPos{1, 2};
  move_hero(-1, -1);
  flushinp();
  EXPECT_EQ(hero.pos, (GridPos{1, screen_lines - 6}));
  for (const ListNode *node = monster_list; node != nullptr; node = node->next)
    EXPECT_FALSE(static_cast<const CreatureRec *>(node->data)->pos == hero.pos);
}

// Past rock beside him the hero may step diagonally onto the border; a wall
// walker standing in that rock would come out on his square, so it stays
// behind.
TEST_F(Moves, AWallWalkerBesideADiagonalCrossingStaysBehind) {
  build_first_sector();
  hero.pos = hero.prev_pos = GridPos{10, 2};
  mvaddch(2, 9, ' ');
  // Known by its hit points: once it is freed, a monster of the new sector
  // may take its memory.
  constexpr int32_t kWalkerHp = 4321;
  CreatureRec *walker = SmallMap::add_monster(GridPos{9, 2}, 'X', kWalkerHp);
  set_flag(*walker, CF_PASSES_WALLS);
  move_hero(-1, -1);
  flushinp();
  EXPECT_EQ(hero.pos, (GridPos{9, screen_lines - 6}));
  for (const ListNode *node = monster_list; node != nullptr; node = node->next) {
    const CreatureRec *monster = static_cast<const CreatureRec *>(node->data);
    EXPECT_NE(monster->stats.hp, kWalkerHp);
    EXPECT_FALSE(monster->pos == hero.pos);
  }
}

int view_at(int y, int x) { return static_cast<int>(mvwinch(view_window, y, x) & A_CHARTEXT); }

TEST_F(Moves, WhatASquareShowsTheHero) {
  TrapRec &hidden = SmallMap::add_trap(GridPos{2, 3}, '}');
  TrapRec &found = SmallMap::add_trap(GridPos{3, 3}, '~');
  found.flags |= TRAP_FOUND;
  EXPECT_EQ(show(3, 2), '.');
  EXPECT_EQ(show(3, 3), '~');
  hidden.flags |= TRAP_FOUND;
  EXPECT_EQ(show(3, 2), '}');

  struct Case {
    uint32_t flag;
    bool sees_invisible;
    int shows;
  };
  const Case cases[] = {
      {0, false, 'K'},           {CF_DISGUISED, false, '!'}, {CF_INVISIBLE, false, '.'},
      {CF_INVISIBLE, true, 'K'}, {CF_AMBUSHER, false, '.'},
  };
  for (const Case &c : cases) {
    SmallMap fresh;
    CreatureRec *monster = SmallMap::add_monster(GridPos{4, 2}, 'K', 5);
    monster->disguise_char = '!';
    if (c.flag != 0) set_flag(*monster, c.flag);
    if (c.sees_invisible) set_flag(hero, CF_SEES_INVISIBLE);
    EXPECT_EQ(show(2, 4), c.shows) << c.flag;
    clear_flag(hero, CF_SEES_INVISIBLE);
  }
  CreatureRec *in_wall = SmallMap::add_monster(GridPos{0, 2}, 'G', 5);
  set_flag(*in_wall, CF_PASSES_WALLS);
  EXPECT_EQ(show(2, 0), '|');
}

// A lit room is drawn a line at a time: the monsters and the traps on a line
// show as they do square by square, and the floor after them as floor.
TEST_F(Moves, ALitRoomShowsItsMonstersAndTrapsAmongItsFloor) {
  SmallMap::add_trap(GridPos{2, 2}, '}');  // not found: shown as floor
  SmallMap::add_trap(GridPos{5, 2}, '~').flags |= TRAP_FOUND;
  SmallMap::add_monster(GridPos{3, 2}, 'K', 5);
  SmallMap::add_monster(GridPos{6, 4}, 'G', 5);
  hero.pos = hero.prev_pos = GridPos{1, 3};
  GameScreen::keys(std::string(20, ' '));  // for a monster that notices him
  reveal_room_at(hero.pos);
  flushinp();
  const char *const drawn[] = {"--------", "|..K.~.|", "|......+", "|.....G|", "--------"};
  for (int y = 1; y <= 5; ++y)
    EXPECT_EQ(GameScreen::line(y, view_window).substr(0, 8), drawn[y - 1]) << y;
}

TEST_F(Moves, ADarkRoomShowsItsWallsAndDoorsAndForgetsItsFloorBehindTheHero) {
  rooms[0].flags |= ROOM_DARK;
  hero.pos = hero.prev_pos = GridPos{6, 3};
  reveal_room_at(hero.pos);
  EXPECT_EQ(view_at(1, 0), ' ');  // not seen yet: nothing remembered
  rooms[0].flags &= ~ROOM_DARK;
  reveal_room_at(hero.pos);
  EXPECT_EQ(GameScreen::line(2, view_window).substr(0, 8), "|......|");
  EXPECT_EQ(view_at(3, 7), '+');
  rooms[0].flags |= ROOM_DARK;
  move_hero(0, 1);  // onto the door: still in the room
  move_hero(0, 1);  // out into the passage
  EXPECT_EQ(hero.pos, (GridPos{8, 3}));
  EXPECT_EQ(GameScreen::line(1, view_window).substr(0, 8), "--------");
  EXPECT_EQ(GameScreen::line(2, view_window).substr(0, 8), "|      |");
  EXPECT_EQ(view_at(3, 7), '+');
  EXPECT_EQ(view_at(3, 8), '@');
}

}  // namespace
