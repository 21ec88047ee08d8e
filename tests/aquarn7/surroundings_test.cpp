// Sight and the look around the hero: runs through passages that stop at
// forks and doors, fading of what he left, and which squares he sees.
#include <gtest/gtest.h>
#include <mazes.h>
#include <movement.h>
#include <surroundings.h>

#include <string>
#include <vector>

#include "map_fixture.h"

namespace {

// A passage with a side branch, a bend and a door into a small room.
//            0123456789012345678901234
const std::vector<std::string> kPassages = {
    "     ##########",           // line 4
    "          #   #    -----",  // line 5
    "          #   #####+...|",  // line 6
    "          #        |...|",  // line 7
    "                   -----",  // line 8
};

std::vector<int> dispatched;
void record(int c) { dispatched.push_back(c); }

class Runs : public MapFixture {
 protected:
  TurnLoopState state;
  void SetUp() override {
    MapFixture::SetUp();
    draw(kPassages, 4);
    room(0, 19, 5, 5, 4);
    dispatched.clear();
    state.on_dispatch = record;
  }
  // Plays the keys, which end with a search, until the search begins.
  void play(const std::string &keys) {
    GameScreen::keys(keys);
    for (int pass = 0; pass < 2000; pass++) {
      run_turn_pass(state);
      if (!dispatched.empty() && dispatched.back() == 's') return;
    }
    ADD_FAILURE() << "the run never ended";
  }
};

struct RunCase {
  const char *what;
  GridPos from;
  const char *keys;
  GridPos stop;
};

TEST_F(Runs, RunsFollowThePassageAndStop) {
  const RunCase cases[] = {
      {"a run turns both bends and ends on the door", {5, 4}, "Ls", {19, 6}},
      {"a careful run stops at the fork", {5, 4}, "fls", {10, 4}},
      {"a careful run stops before the door", {15, 6}, "fls", {18, 6}},
      {"a careful run turns a bend", {12, 4}, "fls", {18, 6}},
  };
  for (const RunCase &c : cases) {
    SCOPED_TRACE(c.what);
    place_hero(c.from.x, c.from.y);
    hero.action = kActionNone;
    hero.delay = 0;
    play(c.keys);
    EXPECT_EQ(hero.pos, c.stop);
    EXPECT_FALSE(running);
  }
}

TEST_F(Runs, ABlindOrConfusedRunIsNotTurnedAtTheBend) {
  const uint32_t flags[] = {CF_BLIND, CF_CONFUSED};
  for (uint32_t flag : flags) {
    SCOPED_TRACE(flag == CF_BLIND ? "blind" : "confused");
    place_hero(12, 4);
    hero.flags[0] = flag;
    hero.action = kActionNone;
    hero.delay = 0;
    play("Ls");
    EXPECT_EQ(run_dir, 'l');
    if (flag == CF_BLIND) {
      EXPECT_EQ(hero.pos, (GridPos{14, 4}));
    }
  }
}

TEST_F(Runs, ACarefulRunInAMazeStopsAtAJunction) {
  for (int y = 4; y <= 8; y++) mvaddstr(y, 0, "                         ");
  draw({"---------", "|.......|", "|----.--|", "|    .  |"}, 4);
  level_type = LEVEL_MAZE;
  room(0, 0, 1, 79, 21, ROOM_DARK);
  place_hero(1, 5);
  hero.action = kActionNone;
  hero.delay = 0;
  play("fls");
  EXPECT_EQ(hero.pos, (GridPos{5, 5}));
  EXPECT_FALSE(running);
}

class Sight : public MapFixture {};

TEST_F(Sight, PassagesForgetItemsAndMonstersLeftBehind) {
  draw({"  ######"}, 8);
  add_item('!', 0, 3, 8);
  add_monster('R', 2, 8);
  place_hero(3, 8);
  look_around(false, false);
  EXPECT_EQ(view_at(2, 8), 'R');
  step(0, 1);
  step(0, 1);
  look_around(false, false);
  EXPECT_EQ(view_at(3, 8), '#');  // the item is forgotten
  EXPECT_EQ(view_at(2, 8), '#');  // the monster left behind vanishes
  EXPECT_EQ(view_at(5, 8), '@');
}

TEST_F(Sight, AMonsterBesideTheHeroInADarkRoomRemembersABlank) {
  draw({"-----", "|...|", "|...|", "-----"}, 2);
  room(0, 0, 2, 5, 4, ROOM_DARK);
  place_hero(1, 3);
  CreatureRec *monster = add_monster('R', 2, 3);
  look_around(false, false);
  EXPECT_EQ(monster->under_char, ' ');
  rooms[0].flags = 0;
  look_around(false, false);
  EXPECT_EQ(monster->under_char, '.');
}

TEST_F(Sight, ABlindHeroSeesNothing) {
  draw({"-----", "|...|", "|...|", "-----"}, 2);
  room(0, 0, 2, 5, 4);
  place_hero(1, 3);
  EXPECT_TRUE(is_spot_visible(3, 3));
  set_flag(hero, CF_BLIND);
  EXPECT_FALSE(is_spot_visible(3, 3));
  EXPECT_FALSE(is_spot_visible(3, 2));
  look_around(false, false);
  EXPECT_EQ(GameScreen::text(3, view_window), " @");
  EXPECT_EQ(GameScreen::text(2, view_window), "");
}

struct VisibleCase {
  const char *what;
  int32_t level;
  bool day;
  GridPos hero_at;
  GridPos square;
  bool expected;
};

TEST_F(Sight, VisibleSquares) {
  // A lit room around (5, 5), a dark one further right and a lit one
  // beyond that.
  room(0, 2, 3, 7, 5);
  room(1, 20, 3, 7, 5, ROOM_DARK);
  room(2, 28, 3, 7, 5);
  const VisibleCase cases[] = {
      {"the far corner of his lit room", LEVEL_NORMAL, true, {5, 5}, {3, 4}, true},
      {"a neighbour in a passage", LEVEL_NORMAL, true, {5, 9}, {6, 10}, true},
      {"two squares off in a passage", LEVEL_NORMAL, true, {5, 9}, {5, 11}, false},
      {"another lit room", LEVEL_NORMAL, true, {5, 5}, {30, 4}, false},
      {"his dark room beyond the neighbours", LEVEL_NORMAL, true, {22, 5}, {24, 5}, false},
      {"outdoors by day, five squares out", LEVEL_OUTDOOR, true, {5, 5}, {10, 5}, true},
      {"outdoors by day, six squares out", LEVEL_OUTDOOR, true, {5, 5}, {11, 5}, false},
      {"outdoors by night in a lit area", LEVEL_OUTDOOR, false, {5, 5}, {7, 5}, true},
      {"outdoors by night, three out", LEVEL_OUTDOOR, false, {5, 5}, {8, 5}, false},
      {"outdoors by night in the dark", LEVEL_OUTDOOR, false, {22, 5}, {24, 5}, false},
  };
  for (const VisibleCase &c : cases) {
    SCOPED_TRACE(c.what);
    level_type = c.level;
    in_daylight = c.day;
    place_hero(c.hero_at.x, c.hero_at.y);
    EXPECT_EQ(is_spot_visible(c.square.y, c.square.x), c.expected);
  }
}

}  // namespace

namespace {

class MazeSight : public MapFixture {};

// Sight along maze corridors: open and walled lines, a square out of reach,
// and the longer reach of a hero who stands in a wall.
TEST_F(MazeSight, TheHeroSeesAlongTheCorridors) {
  draw({
      "-----------",  // line 1
      "|.........|",  // line 2
      "|-|.|-----|",  // line 3
      "|...|.....|",  // line 4
      "-----------",  // line 5
  });
  level_type = LEVEL_MAZE;
  struct Case {
    int32_t hero_x, hero_y, x, y;
    bool sees;
  };
  const Case cases[] = {
      {3, 2, 7, 2, true},   // along an open line
      {3, 2, 5, 3, true},   // the next line, over the open corridor
      {3, 2, 3, 4, true},   // down an open column
      {1, 4, 7, 4, false},  // a wall between
      {3, 2, 7, 4, false},  // neither in reach of his line nor of his column
      {4, 3, 6, 4, true},   // from a wall square the view reaches further
  };
  for (const Case &c : cases) {
    place_hero(c.hero_x, c.hero_y);
    EXPECT_EQ(can_see_in_maze(c.y, c.x), c.sees)
        << c.hero_x << "," << c.hero_y << " to " << c.x << "," << c.y;
  }
  level_type = LEVEL_NORMAL;
}

}  // namespace
