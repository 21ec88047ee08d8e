/*
 * Checks how monsters are chosen, wiped out, woken and moved. Two order strings drive the choice:
 * the depth selects a stretch of letters, and a blank means that no monster comes from that place.
 * A chasing monster holds a pointer to its goal, which may lie in the hero, a room or another
 * monster, so the goal has to stay valid from one turn to the next.
 */
#include <chase.h>
#include <combat.h>
#include <daemons.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <rooms.h>
#include <squares.h>

#include <cstring>
#include <set>
#include <string>

#include "fixture.h"

namespace {

class Monsters : public q3test::Game {
 protected:
  void SetUp() override {
    q3test::Game::SetUp();
    // Genocide writes blanks into these global strings, so they are restored both before and after
    // each test. Both have 26 places, and a kind has the same place in each: 'E' is at index 5 of
    // the first, and the blank there in the second means it does not wander.
    strcpy(level_monster_order, "KJBSHEAOZGLCRQNYTWFIXUMVDP");
    strcpy(wandering_monster_order, "KJBSH AOZG CRQ Y W IXU V  ");
  }
  void TearDown() override {
    free_monster_list(&level_monsters);
    strcpy(level_monster_order, "KJBSHEAOZGLCRQNYTWFIXUMVDP");
    strcpy(wandering_monster_order, "KJBSH AOZG CRQ Y W IXU V  ");
    q3test::Game::TearDown();
  }
  static std::set<int> kinds_at(int32_t level_depth, bool wandering) {
    depth = level_depth;
    std::set<int> seen;
    // With five kinds to draw from, 2000 draws make it practically certain that each one turns up.
    for (int i = 0; i < 2000; i++) seen.insert(choose_monster_kind(wandering));
    depth = 1;
    return seen;
  }
  static CreatureRec *add_monster(int letter, GridPos pos) {
    ListNode *node = new_list_node(sizeof(CreatureRec));
    fill_monster_record(node, letter, pos);
    return static_cast<CreatureRec *>(node->data);
  }
};

TEST_F(Monsters, KindsByDepth) {
  EXPECT_EQ(kinds_at(1, false), (std::set<int>{'K', 'J', 'B', 'S', 'H'}));
  // At depth 27 the choice falls on the last five places, 21 to 25. In the wandering string only
  // 'U' and 'V' stand there.
  EXPECT_EQ(kinds_at(27, false), (std::set<int>{'U', 'M', 'V', 'D', 'P'}));
  EXPECT_EQ(kinds_at(27, true), (std::set<int>{'U', 'V'}));
}

TEST_F(Monsters, GenocideWipesAKindForGood) {
  keys("k");
  genocide_monster_kind();
  EXPECT_EQ(level_monster_order[0], ' ');
  EXPECT_EQ(wandering_monster_order[0], ' ');
  EXPECT_EQ(kinds_at(1, false).count('K'), 0u);
  std::string before = level_monster_order;
  // The kind is already gone, so asking for it again must leave the order as it was.
  keys("K");
  message_column = 0;
  genocide_monster_kind();
  EXPECT_EQ(std::string(level_monster_order), before);
}

TEST_F(Monsters, GenocideOfEveryReachableKindMakesNoneOrTheNearest) {
  // With places 21 to 25 blank, the choice moves down to the nearest letter left, 'X' at index 20.
  // Once the whole string is blank, it gives 0.
  memcpy(wandering_monster_order + 21, "     ", 5);  // no U and no V
  EXPECT_EQ(kinds_at(27, true), (std::set<int>{'X'}));
  memset(wandering_monster_order, ' ', kOrderLength);
  EXPECT_EQ(kinds_at(27, true), (std::set<int>{0}));
}

TEST_F(Monsters, GenocideRemovesTheKindFromTheLevelWithWhatItCarries) {
  CreatureRec *kobold = add_monster('K', GridPos{41, 10});
  link_at_head(&kobold->pack, new_list_node(sizeof(ItemRec)));
  add_monster('J', GridPos{42, 10});
  int32_t records = live_records;
  keys("1K");  // "1" is not a letter: asked again
  genocide_monster_kind();
  EXPECT_EQ(find_monster_at(GridPos{41, 10}), nullptr);
  EXPECT_NE(find_monster_at(GridPos{42, 10}), nullptr);
  // Four records go: the node and the record of the monster, and the same two for the item in its
  // pack.
  EXPECT_EQ(live_records, records - 4);
  drain_keys();
}

TEST_F(Monsters, TheGazeIsTriedOncePerUmberHulk) {
  CreatureRec *hulk = add_monster('U', GridPos{41, 10});
  bool confused = false;
  // Whether the gaze works is left to chance, so seeds are tried until the hulk is marked as
  // having gazed.
  for (int32_t s = 1; s <= 200 && !(hulk->flags & CF_FOUND); s++) {
    seed = s;
    message_column = 0;
    wake(10, 41);
  }
  EXPECT_TRUE(hulk->flags & CF_FOUND);
  // The first gaze may have confused the hero. The flag is cleared so that only a second gaze
  // could set it again.
  hero.flags &= ~CF_CONFUSED;
  for (int32_t s = 1; s <= 200; s++) {
    seed = s;
    message_column = 0;
    wake(10, 41);
    confused = confused || (hero.flags & CF_CONFUSED);
  }
  EXPECT_FALSE(confused);
}

TEST_F(Monsters, AGreedyMonsterGoesForTheRoomsGold) {
  RoomRec &room = rooms[0];
  room.pos = GridPos{30, 5};
  room.size = GridPos{21, 11};
  room.gold = 20;
  room.gold_spot = GridPos{45, 12};
  CreatureRec *dragon = add_monster('D', GridPos{32, 6});
  wake(6, 32);
  EXPECT_TRUE(dragon->flags & CF_RUNNING);
  // Compares addresses: the goal points into the room record itself and is not a copy of the spot.
  EXPECT_EQ(dragon->goal, &room.gold_spot);
}

TEST_F(Monsters, AChaserLeavesItsRoomThroughTheDoorNearestTheGoal) {
  // A room with two doors; the hero waits in the passage beyond the right one.
  RoomRec &room = rooms[0];
  room.pos = GridPos{30, 5};
  room.size = GridPos{11, 7};
  paint_room_walls(room);
  mvaddch(8, 30, '+');
  mvaddch(8, 40, '+');
  room.exits[0] = GridPos{30, 8};
  room.exits[1] = GridPos{40, 8};
  room.exit_count = 2;
  for (int x = 41; x <= 46; x++) mvaddch(8, x, '#');
  hero.pos = GridPos{46, 8};
  // The left door is four columns away and the right one six. A monster that took the door nearest
  // to itself would go left, away from the hero.
  CreatureRec *zombie = add_monster('Z', GridPos{34, 6});
  zombie->stats.level = -100;  // its blows miss, so the hero stays well
  rouse_monster_at(zombie->pos, &hero.pos);
  bool through_door = false;
  // Reaching column 45 takes at least eleven steps; in the rest the zombie stands beside the hero
  // at 46 and strikes.
  for (int step = 0; step < 20; step++) {
    message_column = 0;
    keys("  ");
    step_chasing_monster(zombie);
    through_door = through_door || (zombie->pos.x == 40 && zombie->pos.y == 8);
  }
  EXPECT_TRUE(through_door);
  EXPECT_EQ(zombie->pos.x, 45);
  EXPECT_EQ(zombie->pos.y, 8);
  drain_keys();
}

TEST_F(Monsters, AVioletFungiNeverMoves) {
  for (int y = 5; y <= 15; y++)
    for (int x = 30; x <= 50; x++) mvaddch(y, x, '.');
  CreatureRec *fungi = add_monster('F', GridPos{35, 10});
  rouse_monster_at(fungi->pos, &hero.pos);
  // The fungi has been roused and has open floor all around, so only its kind keeps it in place.
  for (int i = 0; i < 5; i++) run_monster_turns(0);
  EXPECT_EQ(fungi->pos.x, 35);
}

TEST_F(Monsters, AGoalThatLeavesPlayIsForgotten) {
  for (int y = 5; y <= 15; y++)
    for (int x = 30; x <= 50; x++) mvaddch(y, x, '.');
  CreatureRec *hunter = add_monster('Z', GridPos{35, 10});
  ListNode *prey_node = new_list_node(sizeof(CreatureRec));
  fill_monster_record(prey_node, 'B', GridPos{45, 10});
  auto *prey = static_cast<CreatureRec *>(prey_node->data);
  // The hunter's goal now points into the prey's record. Removing the prey has to clear that
  // pointer, or the next turn would follow it into a dead record.
  rouse_monster_at(hunter->pos, &prey->pos);
  remove_monster(prey_node);
  EXPECT_EQ(hunter->goal, nullptr);
  EXPECT_FALSE(hunter->flags & CF_RUNNING);
  run_monster_turns(0);
  EXPECT_EQ(hunter->pos.x, 35);
}

}  // namespace
