/*
 * Lets monsters walk on a small hand-made map and checks where they end up. The fixture joins a
 * room to a passage by a door, and its helpers place a monster, set it after the hero and run
 * turns. Most tests compare squares after a number of turns; others ask for a goal or a single
 * step directly. The dragon tests repeat many times because breathing fire is a matter of chance,
 * and one of them also counts the live records.
 */
#include <chase.h>
#include <combat.h>
#include <gtest/gtest.h>
#include <lists.h>
#include <monsters.h>
#include <squares.h>

#include <string>

#include "fixture.h"

namespace {

// The fixture's room with a door at (30, 10) and a passage east of it to
// column 40, passage number 1.
class Chase : public q4test::Game {
 protected:
  void SetUp() override {
    q4test::Game::SetUp();
    hero.c.stats.hit_points = 500;
    hero.c.stats.armour_class = -100;  // monsters always miss
    // The room and the passage both list the door as an exit, so a chase can lead from one into
    // the other.
    rooms[0].exit_count = 1;
    rooms[0].exits[0] = GridPos{30, 10};
    passages[1].exit_count = 1;
    passages[1].exits[0] = GridPos{30, 10};
    map_chars[square_index(30, 10)] = '+';
    // The low bits hold the passage number, here 1, for the door as well as for the passage
    // squares.
    map_flags[square_index(30, 10)] = SQ_REAL | 1;
    for (int x = 31; x <= 40; x++) {
      map_chars[square_index(x, 10)] = '#';
      map_flags[square_index(x, 10)] = SQ_REAL | SQ_PASSAGE | 1;
    }
  }
  static EntityRec *monster_at(int letter, int x, int y) {
    EntityRec *monster = alloc_counted();
    // The casts are needed because braces do not allow narrowing an int to the small fields of
    // GridPos.
    fill_monster_record(monster, letter, GridPos{static_cast<int8_t>(x), static_cast<int8_t>(y)});
    return monster;
  }
  static void chase_hero(EntityRec *monster) {
    set_flag(monster->c.flags, CF_RUNNING);
    // The goal points at the hero's own position, so it follows him when he moves.
    monster->c.goal = &hero.c.pos;
  }
  static void run_turns(int turns) {
    for (int i = 0; i < turns; i++) {
      message_position = 0;
      // Spaces answer the prompts a turn may raise; those left over are read below so that they do
      // not pile up.
      keys(std::string(4, ' '));
      run_monster_turns(0);
      while (!keys_used_up()) read_game_key(stdscr);
    }
  }
};

TEST_F(Chase, MonsterFollowsTheHeroThroughADoor) {
  hero.c.pos = GridPos{38, 10};
  hero.c.room = &passages[1];
  EntityRec *kobold = monster_at('K', 20, 10);
  chase_hero(kobold);
  run_turns(30);
  // The kobold stops on the square beside the hero at column 38. The way is 17 columns, so 30
  // turns are plenty.
  EXPECT_EQ(kobold->c.pos.x, 37);
  EXPECT_EQ(kobold->c.pos.y, 10);
  EXPECT_EQ(kobold->c.room, &passages[1]);
}

TEST_F(Chase, SlowedMonstersStepEveryOtherTurnUnlessHasted) {
  EntityRec *slow = monster_at('K', 12, 7);
  chase_hero(slow);
  set_flag(slow->c.flags, CF_SLOWED);
  run_turns(4);
  EXPECT_EQ(slow->c.pos.x, 14);  // two of four turns
  EntityRec *both = monster_at('K', 12, 13);
  chase_hero(both);
  set_flag(both->c.flags, CF_SLOWED | CF_HASTED);
  // With the toggle at 0 the slowed step may be left out, so the single step seen here is owed to
  // the haste.
  both->c.turn_toggle = 0;
  run_turns(1);
  EXPECT_EQ(both->c.pos.x, 13);  // the hasted step still comes
}

TEST_F(Chase, VioletFungusNeverMoves) {
  EntityRec *fungus = monster_at('F', 15, 10);
  chase_hero(fungus);
  run_turns(5);
  EXPECT_EQ(fungus->c.pos.x, 15);
}

TEST_F(Chase, GoalsAreObjectsInTheRoomOnlyOneMonsterEach) {
  EntityRec *potion = alloc_counted();
  potion->o.item_class = '!';
  potion->o.pos = GridPos{12, 6};
  link_at_front(level_items, potion);
  map_chars[square_index(12, 6)] = '!';
  hero.c.pos = GridPos{38, 10};
  hero.c.room = &passages[1];
  hero.c.flags = CF_BLIND;                    // the hero sees no one
  EntityRec *nymph = monster_at('N', 14, 8);  // carries 100 %
  EntityRec *other = monster_at('N', 16, 8);
  EntityRec *kobold = monster_at('K', 18, 8);  // carries nothing
  // The choice has to be stored before the next monster picks: the potion is refused to the other
  // nymph because it is already somebody's goal.
  nymph->c.goal = pick_monster_goal(*nymph);
  EXPECT_EQ(nymph->c.goal, &potion->o.pos);
  EXPECT_EQ(pick_monster_goal(*other), &hero.c.pos);
  EXPECT_EQ(pick_monster_goal(*kobold), &hero.c.pos);
  set_flag(nymph->c.flags, CF_RUNNING);
  // The potion is two diagonal steps away. Reaching it moves the record from the level to the
  // nymph's pack and puts the floor back on the map.
  run_turns(5);
  EXPECT_EQ(nymph->c.pack, potion);
  EXPECT_EQ(level_items, nullptr);
  EXPECT_EQ(map_chars[square_index(12, 6)], '.');
}

TEST_F(Chase, CancelledOrFarDragonsDoNotBreathe) {
  struct Case {
    const char *what;
    int x;
    bool cancelled;
  } cases[] = {{"seven squares away", 27, false}, {"cancelled", 23, true}};
  // At column 27 the distance alone must stop the fire; at column 23 the dragon is near enough and
  // only the cancelled flag does.
  for (const Case &c : cases) {
    for (int i = 0; i < 40; i++) {
      EntityRec *dragon = monster_at('D', c.x, 10);
      chase_hero(dragon);
      if (c.cancelled) set_flag(dragon->c.flags, CF_CANCELLED);
      message_position = 0;
      last_message[0] = '\0';
      keys(std::string(4, ' '));
      step_chasing_monster(dragon);
      while (!keys_used_up()) read_game_key(stdscr);
      EXPECT_EQ(std::string(last_message).find("flame"), std::string::npos) << c.what;
      // Uses the dragon's present square, since it may have stepped, and clears the way for the
      // next one.
      purge_monster_record(dragon->c.pos, dragon, false);
    }
  }
}

TEST_F(Chase, NearDragonBreathesAndAFlameVictimLeavesTheWalkSafely) {
  bool breathed = false;
  int live = live_records;
  for (int i = 0; i < 60; i++) {
    q4test::reset_game_state();
    seed = i + 1;
    hero.c.stats.hit_points = 500;
    EntityRec *kobold = monster_at('K', 22, 10);
    // With one hit point and a place between dragon and hero, the kobold dies if the flame strikes
    // it, while the walk over the monsters is still going on.
    kobold->c.stats.hit_points = 1;
    EntityRec *dragon = monster_at('D', 24, 10);  // walked first, the kobold next
    chase_hero(dragon);
    run_turns(1);
    breathed =
        breathed || hero.c.stats.hit_points < 500 || map_monsters[square_index(22, 10)] == nullptr;
    free_level_records();
  }
  EXPECT_TRUE(breathed);
  // A victim released twice or left behind would show as a different count.
  EXPECT_EQ(live_records, live);
}

TEST_F(Chase, DiagonalStepsNeverCutWallCorners) {
  // The first step would squeeze past a wall corner and the second crosses open floor. The third
  // is straight, and the last one leaves the map.
  EXPECT_FALSE(check_diagonal_step(GridPos{11, 6}, GridPos{10, 5}));
  EXPECT_TRUE(check_diagonal_step(GridPos{12, 7}, GridPos{11, 6}));
  EXPECT_TRUE(check_diagonal_step(GridPos{12, 7}, GridPos{12, 6}));
  EXPECT_FALSE(check_diagonal_step(GridPos{0, 0}, GridPos{-1, -1}));
}

}  // namespace
