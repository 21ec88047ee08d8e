// Monster turns and chasing on a small fixed map.
#include <gtest/gtest.h>
#include <monster_turns.h>
#include <monsters.h>
#include <waking.h>
#include <world_state.h>

#include "monster_fixture.h"

namespace {

// Monsters beside the hero now fight him: he is made tough enough to live
// through the tests, and spaces answer the "-- More --" prompts.
class MonsterTurns : public MonsterFixture {
 public:
  // The base set-up runs first, since it draws the room and places the hero; it does not touch his
  // hit points, which are raised here.
  void SetUp() override {
    MonsterFixture::SetUp();
    hero.stats.hp = hero.max_stats.hp = kToughHero;
    screen.keys(std::string(kMoreAnswers, ' '));
  }

 private:
  static constexpr int32_t kToughHero = 100000;
  static constexpr size_t kMoreAnswers = 4000;
};

TEST_F(MonsterTurns, AwakeMonstersChaseTheHeroUntilTheyStandBesideHim) {
  // The near rat starts 13 columns from the hero at 15,4, and so does the far one on the other
  // side. Each needs 12 steps to stand beside him, well within the 20 turns.
  CreatureRec *near_rat = awake_monster("giant rat", 2, 2);
  CreatureRec *far_rat = awake_monster("giant rat", 28, 7);
  CreatureRec *sleeper = add_monster("kobold", 28, 2);
  for (int turn = 0; turn < 20; ++turn) run_monster_turns(nullptr);
  // The distance is squared: 1 is a neighbour along a line or column, 2 a diagonal one (1 + 1), so
  // at most 2 means beside the hero.
  EXPECT_LE(distance_to_hero(*near_rat), 2);
  EXPECT_LE(distance_to_hero(*far_rat), 2);
  // The kobold was added without send_at_hero, so it must still be on its starting square.
  EXPECT_EQ(sleeper->pos, (GridPos{28, 2}));
  // The monster window follows them.
  EXPECT_EQ(
      static_cast<char>(mvwinch(monster_window, near_rat->pos.y, near_rat->pos.x) & A_CHARTEXT),
      'R');
  // The starting square must be blank again, or the rat would leave a second letter behind.
  EXPECT_EQ(static_cast<char>(mvwinch(monster_window, 2, 2) & A_CHARTEXT), ' ');
}

// A second room to the right (room 1, x 34 to 43), joined to room 0 by a
// door on each side of a passage along line 3.
void join_second_room() {
  // The string begins on the right wall of room 0, so the doors fall at x 29 and x 34 with four
  // passage squares, 30 to 33, between them.
  mvaddstr(3, 29, "+####+");
  rooms[1] = RoomRec{34, 1, 10, 8, 0, nullptr, nullptr};
  for (int y = 1; y <= 8; ++y) mvaddstr(y, 34, y == 1 || y == 8 ? "----------" : "|........|");
  // Drawing the walls of room 1 has just covered the door at x 34, so it is put back.
  mvaddch(3, 34, '+');
  for (auto [room, x] : {std::pair{0, 29}, std::pair{1, 34}}) {
    // Each exit is a node with its own GridPos block. The fixture's TearDown frees both, so the
    // position must be allocated and not point at a local.
    ListNode *node = new_list_node(sizeof(GridPos));
    *static_cast<GridPos *>(node->data) = GridPos{x, 3};
    link_node_front(rooms[room].exits, node);
  }
}

// Turns until the monster stands beside the hero, at most `limit`.
void chase_until_beside(const CreatureRec &monster, int limit) {
  // Stops as soon as the monster is beside the hero, so the limit matters only for one that fails
  // to arrive.
  for (int turn = 0; turn < limit && MonsterFixture::distance_to_hero(monster) > 2; ++turn)
    run_monster_turns(nullptr);
}

TEST_F(MonsterTurns, MonstersLeaveTheirRoomThroughAnExit) {
  join_second_room();
  hero.pos = hero.prev_pos = GridPos{40, 5};
  CreatureRec *rat = awake_monster("giant rat", 5, 5);
  chase_until_beside(*rat, 60);
  EXPECT_LE(distance_to_hero(*rat), 2);
}

TEST_F(MonsterTurns, MonstersAppearAndChaseOnEveryLevelType) {
  join_second_room();
  monster_wanders[kQuartermasterKind] = 0;
  for (int32_t type : {kLevelRooms, kLevelMaze, kLevelOutdoor}) {
    level_type = type;
    // With the line position at 0, the next message does not stop at a prompt.
    msg_col = 0;
    // An assertion that ends the test, because the next line reads the head of monster_list, which
    // is null if nobody appeared.
    ASSERT_TRUE(wanderer()) << type;
    CreatureRec *monster = static_cast<CreatureRec *>(monster_list->data);
    EXPECT_TRUE(has_flag(*monster, CF_AWAKE));
    // Thrown missiles are not used up yet, so an archer in line would shoot forever.
    clear_flag(*monster, CF_ARMED);
    chase_until_beside(*monster, 80);
    EXPECT_LE(distance_to_hero(*monster), 2) << type;
    // Frees the monster and the exits of both rooms but leaves the drawn map and room 0 in place.
    // The exits must then be linked again for the next level type.
    TearDown();
    join_second_room();
  }
  level_type = kLevelTradingPost;
  EXPECT_FALSE(create_monster_near(&hero, 0, false));
}

TEST_F(MonsterTurns, AMonsterOfATreasureRoomWakesAtTheFirstLookAndComes) {
  rooms[0].flags |= ROOM_TREASURE;
  wear_ring(kRingOfStealth);
  CreatureRec *rat = add_monster("giant rat", 3, 7);
  // wake takes the line before the column, so the rat at x 3, y 7 is looked up as 7, 3.
  ASSERT_EQ(wake(7, 3)->data, rat);
  chase_until_beside(*rat, 30);
  EXPECT_LE(distance_to_hero(*rat), 2);
}

TEST_F(MonsterTurns, SlowHastedAndBothMoveAsOften) {
  struct Case {
    uint32_t flags[2];
    int steps;  // over four turns, from a far square
  };
  const Case cases[] = {
      {{0, 0}, 4}, {{CF_SLOWED, 0}, 2}, {{CF_HASTED, 0}, 8}, {{CF_SLOWED, CF_HASTED}, 6}};
  for (const Case &c : cases) {
    // The rat starts on the hero's line, 14 columns away, so it moves along x only. Even the 8
    // steps of a hasted one end at x 9, short of the hero, and no step is lost to a fight.
    CreatureRec *rat = awake_monster("giant rat", 1, 4);
    for (uint32_t flag : c.flags)
      if (flag != 0) set_flag(*rat, flag);
    for (int turn = 0; turn < 4; ++turn) run_monster_turns(nullptr);
    EXPECT_EQ(rat->pos.x - 1, c.steps) << std::hex << c.flags[0] << " " << c.flags[1];
    // Removes this rat, so that it cannot stand in the way of the next case's.
    TearDown();
  }
}

TEST_F(MonsterTurns, AHeldMonsterOfLevelTwelveNeverBreaksFree) {
  CreatureRec *monster = awake_monster("giant rat", 3, 4);
  set_flag(*monster, CF_HELD);
  monster->stats.level = 12;
  // Many turns, so that even a small chance of breaking free would very likely show. Level 40
  // below proves that the hold can be broken at all.
  for (int turn = 0; turn < 500; ++turn) run_monster_turns(nullptr);
  EXPECT_TRUE(has_flag(*monster, CF_HELD));
  EXPECT_EQ(monster->pos, (GridPos{3, 4}));
  monster->stats.level = 40;
  for (int turn = 0; turn < 200 && has_flag(*monster, CF_HELD); ++turn) run_monster_turns(nullptr);
  EXPECT_FALSE(has_flag(*monster, CF_HELD));
}

TEST_F(MonsterTurns, AnyBreathIsUsedOnceAndLeavesItsResistance) {
  CreatureRec *dragon = awake_monster("very young dragon", 10, 4);
  dragon->stuck_turns = 0;
  const uint32_t resistances[] = {CF_RESISTS_ACID,     CF_RESISTS_FIRE, CF_RESISTS_LIGHTNING,
                                  CF_RESISTS_CHLORINE, CF_RESISTS_COLD, CF_RESISTS_NERVE_GAS,
                                  CF_RESISTS_SLEEP,    CF_RESISTS_SLOW, CF_CONFUSION_PROOF,
                                  CF_RESISTS_FEAR};
  for (int turn = 0; turn < 20 && has_flag(*dragon, CF_ANY_BREATH); ++turn) {
    // Starts as true so that the check proves the call itself cleared it.
    bool stop = true;
    choose_chase_step(dragon, hero.pos, false, &stop);
    EXPECT_FALSE(stop);
  }
  EXPECT_FALSE(has_flag(*dragon, CF_ANY_BREATH));
  int gained = 0;
  for (uint32_t resistance : resistances) gained += has_flag(*dragon, resistance) ? 1 : 0;
  // Exactly one of the ten resistances may be present, so a breath that left none, or several,
  // fails here.
  EXPECT_EQ(gained, 1);
}

TEST_F(MonsterTurns, ACorneredFleeingMonsterAttacks) {
  // The rat stands in the corner beside the hero and has nowhere to run.
  hero.pos = hero.prev_pos = GridPos{2, 3};
  CreatureRec *rat = awake_monster("giant rat", 1, 2);
  set_flag(*rat, CF_FLEEING);
  // The corner square 1,2 has three floor neighbours: 2,2 and 1,3 are taken by these kobolds and
  // 2,3 by the hero, which leaves the rat no free step.
  add_monster("kobold", 2, 2);
  add_monster("kobold", 1, 3);
  bool stop = false;
  // False together with the hero's own square as the chosen step is how an attack is reported.
  EXPECT_FALSE(choose_chase_step(rat, hero.pos, true, &stop));
  EXPECT_EQ(chase_step_pos, hero.pos);
  // A turned monster does not.
  set_flag(*rat, CF_TERRIFIED);
  EXPECT_TRUE(choose_chase_step(rat, hero.pos, true, &stop));
  EXPECT_FALSE(chase_step_pos == hero.pos);
}

TEST_F(MonsterTurns, AFleeingMonsterRunsAndNeverStepsOnTheHero) {
  CreatureRec *rat = awake_monster("giant rat", 16, 4);
  set_flag(*rat, CF_FLEEING);
  for (int turn = 0; turn < 10; ++turn) {
    run_monster_turns(nullptr);
    ASSERT_FALSE(rat->pos == hero.pos);
  }
  // Over 100 squared means more than 10 squares away. Running straight along the line from x 16
  // for ten turns reaches x 26, and 11 * 11 = 121.
  EXPECT_GT(distance_to_hero(*rat), 100);
}

TEST_F(MonsterTurns, AnItemEaterMergesABunchWithTheOneItCarries) {
  CreatureRec *cube = awake_monster("gelatinous cube", 10, 4);
  cube->stuck_turns = 0;
  ListNode *carried = new_list_node(sizeof(ItemRec));
  ItemRec *arrows = static_cast<ItemRec *>(carried->data);
  arrows->class_char = ')';
  arrows->count = 3;
  // Both bunches carry group 9, which is what lets them merge into one of 3 + 4 = 7 arrows.
  arrows->group = 9;
  link_node_front(cube->pack, carried);
  ItemRec *more = add_item(')', 3, 11, 4);
  more->count = 4;
  more->group = 9;
  add_item(':', 0, 11, 4);
  CreatureRec *thief = add_monster("giant rat", 20, 6);
  // The goal is a pointer into the item's record, not a copy of the square. Once the item is
  // merged away that pointer must not remain, so the thief is expected to be sent after the hero
  // instead.
  thief->destination = &more->pos;  // the eaten arrows were its goal
  plan_monster_move(cube, false);
  EXPECT_EQ(thief->destination, &hero.pos);
  ASSERT_EQ(cube->pos, (GridPos{11, 4}));
  // Both items lay on the one square, so a single move has to pick up the arrows and the food.
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(arrows->count, 7);
  int carried_items = 0;
  for (ListNode *node = cube->pack; node != nullptr; node = node->next) ++carried_items;
  EXPECT_EQ(carried_items, 2);  // the arrows and the food
  // The map must show floor where the items lay.
  EXPECT_EQ(mvinch(4, 11) & A_CHARTEXT, static_cast<chtype>('.'));
}

TEST_F(MonsterTurns, ShotLinesFollowLinesColumnsAndDiagonals) {
  struct Case {
    GridPos from;
    GridPos to;
    bool line;
    GridPos step;
  };
  // The step is the unit direction from shooter to target: 12,7 to 15,4 differs by 3 and -3, a
  // true diagonal, giving 1,-1. From 12,6 the differences are 3 and -2, so there is no line. The
  // last pair shares a line but is 35 columns apart, with the room's wall at x 29 between.
  const Case cases[] = {{{5, 4}, {15, 4}, true, {1, 0}},
                        {{15, 7}, {15, 4}, true, {0, -1}},
                        {{12, 7}, {15, 4}, true, {1, -1}},
                        {{12, 6}, {15, 4}, false, {}},
                        {{5, 4}, {40, 4}, false, {}}};
  for (const Case &c : cases) {
    const GridPos *step = find_shot_line(c.from, c.to);
    EXPECT_EQ(step != nullptr, c.line) << c.from.x << "," << c.from.y;
    if (step != nullptr && c.line) {
      EXPECT_EQ(*step, c.step);
    }
  }
  // A monster in the way blocks a shot but not a plain line.
  add_monster("kobold", 10, 4);
  EXPECT_EQ(find_shot_line(GridPos{5, 4}, hero.pos), nullptr);
  // This call takes line before column, so it traces the same squares, 5,4 to 15,4, past the
  // kobold at x 10.
  EXPECT_TRUE(trace_straight_line(4, 5, 4, 15, nullptr));
}

TEST_F(MonsterTurns, AMonsterFiresTheMissilesOfItsLauncher) {
  CreatureRec *kobold = add_monster("kobold", 5, 4);
  struct Case {
    int32_t launcher;
    int32_t missile;
    bool fires;
  };
  const Case cases[] = {{2, 3, true}, {7, 5, true}, {9, 10, true}, {2, 5, false}};
  for (const Case &c : cases) {
    // Empties the pack before each case, so that neither the items of the case before nor any the
    // kobold was made with can be picked.
    while (kobold->pack != nullptr) {
      ListNode *node = kobold->pack;
      unlink_node(kobold->pack, node);
      free_item_node(node);
    }
    // Each node goes to the front, so the missile ends up ahead of its launcher. The last case
    // pairs launcher 2 with missile 5, which belongs to launcher 7, and must yield nothing.
    for (int32_t kind : {c.launcher, c.missile}) {
      ListNode *node = new_list_node(sizeof(ItemRec));
      static_cast<ItemRec *>(node->data)->class_char = ')';
      static_cast<ItemRec *>(node->data)->kind_index = kind;
      link_node_front(kobold->pack, node);
    }
    ListNode *missile = pick_monster_missile(kobold);
    EXPECT_EQ(missile != nullptr, c.fires) << c.launcher;
    if (missile != nullptr) {
      EXPECT_EQ(static_cast<ItemRec *>(missile->data)->kind_index, c.missile);
    }
  }
}

TEST_F(MonsterTurns, ABlinkingMonsterJumpsBesideTheHero) {
  CreatureRec *dog = awake_monster("blink dog", 3, 6);
  bool blinked = false;
  // A single call may decline to blink, so it is tried up to 50 times.
  for (int i = 0; i < 50 && !blinked; ++i) blinked = blink_next_to_hero(dog);
  ASSERT_TRUE(blinked);
  EXPECT_LE(distance_to_hero(*dog), 2);
  EXPECT_EQ(static_cast<char>(mvwinch(monster_window, 6, 3) & A_CHARTEXT), ' ');
  // A held monster must not blink, even though the same dog has just done so.
  set_flag(*dog, CF_HELD);
  EXPECT_FALSE(blink_next_to_hero(dog));
}

}  // namespace
