/*
 * Checks which monster letters are drawn at a depth, how a record is filled from its letter, and
 * how genocide, the umber hulk's gaze and wanderers behave. The draw depends on the global depth
 * and on two letter lists. Genocide blanks letters in those lists, so the tests that use it run on
 * a fixture that restores them. A filled record is found again through level_monsters and
 * map_monsters, and the checks read both.
 */
#include <chance.h>
#include <gtest/gtest.h>
#include <lists.h>
#include <monster_kinds.h>
#include <monsters.h>

#include <cstring>
#include <set>
#include <string>

#include "fixture.h"

namespace {

using Monsters = q4test::Game;

// The letters drawn at `level` over many draws.
std::set<char> letters_at(int level, bool wandering) {
  depth = level;
  std::set<char> seen;
  // The draw is random, so it is repeated often enough that a letter missing from the set can be
  // taken as one that is not drawn at this depth.
  for (int i = 0; i < 2000; i++) seen.insert(static_cast<char>(choose_monster_kind(wandering)));
  return seen;
}

// Saves both letter lists before each test and puts them back afterwards, because genocide writes
// into these global arrays and its blanks would otherwise reach later tests.
class LetterLists : public q4test::Game {
 protected:
  void SetUp() override {
    q4test::Game::SetUp();
    memcpy(saved_depth_, depth_monster_letters, sizeof saved_depth_);
    memcpy(saved_wanderer_, wanderer_monster_letters, sizeof saved_wanderer_);
  }
  void TearDown() override {
    memcpy(depth_monster_letters, saved_depth_, sizeof saved_depth_);
    memcpy(wanderer_monster_letters, saved_wanderer_, sizeof saved_wanderer_);
    q4test::Game::TearDown();
  }
  char saved_depth_[kLetterListSize];
  char saved_wanderer_[kLetterListSize];
};

TEST_F(Monsters, KindsFollowTheDepth) {
  EXPECT_EQ(letters_at(1, false), (std::set<char>{'K', 'J', 'B', 'S', 'H'}));
  EXPECT_EQ(letters_at(30, false), (std::set<char>{'U', 'M', 'V', 'P', 'D'}));
  // Wandering draws have a list of their own, and none of these six letters may come from it.
  for (char letter : letters_at(20, true))
    EXPECT_EQ(std::string("ELNFMD").find(letter), std::string::npos);
}

TEST_F(LetterLists, GenocideBlanksTheKindAndNeverLoops) {
  keys("k ");  // the answer, then a space at "--More--"
  genocide_monster_kind();
  EXPECT_EQ(std::string(last_message), "there will be no more kobolds");
  EXPECT_EQ(letters_at(1, false).count('K'), 0u);
  EXPECT_EQ(std::string(depth_monster_letters).find('K'), std::string::npos);
  // The letter is replaced by a blank and the list is not closed up, so the letters behind it keep
  // their index and with it their depth.
  EXPECT_EQ(wanderer_monster_letters[0], ' ');
  // A second genocide of the same letter blanks nothing more.
  std::string before = depth_monster_letters;
  message_position = 0;
  keys("K ");
  genocide_monster_kind();
  EXPECT_EQ(std::string(depth_monster_letters), before);
  // With every place blank no monster is made, and the draw ends.
  memset(depth_monster_letters, ' ', kMonsterKinds);
  depth = 1;
  // 0 stands for no letter at all. create_level_monster() has to turn it into a null pointer and
  // not into a record without a kind.
  EXPECT_EQ(choose_monster_kind(false), 0);
  EXPECT_EQ(create_level_monster(GridPos{20, 8}), nullptr);
  // Blank at depth 1 but not elsewhere: the nearest letter is taken.
  depth_monster_letters[10] = 'L';
  EXPECT_EQ(choose_monster_kind(false), 'L');
}

TEST_F(LetterLists, GenocideRemovesTheKindFromTheLevel) {
  EntityRec *a = alloc_counted();
  fill_monster_record(a, 'B', GridPos{15, 8});
  EntityRec *b = alloc_counted();
  fill_monster_record(b, 'S', GridPos{16, 8});
  // Counted once both records exist, so a drop of one means that the B went and the S stayed.
  int live = live_records;
  keys("b ");
  genocide_monster_kind();
  EXPECT_EQ(live_records, live - 1);
  EXPECT_EQ(level_monsters, b);
  EXPECT_EQ(map_monsters[square_index(15, 8)], nullptr);
}

TEST_F(Monsters, FillingFollowsTheKindAndTheDepth) {
  // Set before the record is filled, because the filling reads the depth; the numbers below hold
  // for depth 27.
  depth = 27;
  EntityRec *monster = alloc_counted();
  fill_monster_record(monster, 'K', GridPos{15, 8});
  EXPECT_EQ(monster->c.stats.level, 2);
  EXPECT_EQ(monster->c.stats.armour_class, 6);
  EXPECT_GE(monster->c.stats.experience, 11);
  EXPECT_STREQ(monster->c.stats.damage, "1d4");
  EXPECT_EQ(map_monsters[square_index(15, 8)], monster);
  // The record's room is worked out from its position, and (15, 8) lies in room 0.
  EXPECT_EQ(monster->c.room, &rooms[0]);
  // Maximum hit points stay in their signed byte.
  depth = 80;
  EntityRec *dragon = alloc_counted();
  fill_monster_record(dragon, 'D', GridPos{16, 8});
  EXPECT_GT(dragon->c.stats.hit_points, 127);
  // The current hit points may pass 127, but the maximum is held at 127, as a signed byte would
  // wrap to a negative number beyond it.
  EXPECT_EQ(dragon->c.stats.max_hit_points, 127);
}

TEST_F(Monsters, MimicsDisguiseAsTheAmuletOnlyDeep) {
  for (int level : {10, 30}) {
    depth = level;
    bool amulet = false;
    for (int i = 0; i < 200; i++) {
      EntityRec *mimic = alloc_counted();
      fill_monster_record(mimic, 'M', GridPos{15, 8});
      amulet = amulet || mimic->c.shown_char == ',';
      EXPECT_NE(mimic->c.shown_char, 'M');
    }
    // At depth 10 not one of the 200 mimics may look like the amulet, and at depth 30 at least one
    // must.
    EXPECT_EQ(amulet, level > 25) << level;
  }
}

TEST_F(Monsters, UmberHulkGazesOnce) {
  hero.c.stats.level = -100;  // every saving throw fails
  EntityRec *hulk = alloc_counted();
  fill_monster_record(hulk, 'U', GridPos{22, 10});
  set_flag(hulk->c.flags, CF_RUNNING);
  // wake() takes the line before the column, the other way round from GridPos: the hulk at x 22, y
  // 10 is woken by (10, 22).
  wake(10, 22);
  EXPECT_TRUE(has_flag(hulk->c.flags, CF_FOUND));
  EXPECT_TRUE(has_flag(hero.c.flags, CF_CONFUSED));
  EXPECT_EQ(std::string(last_message), "the umber hulk's gaze has confused you");
  // The confusion and the message are cleared but CF_FOUND stays set. A second gaze would bring
  // either of them back, and the flag is what prevents it.
  clear_flag(hero.c.flags, CF_CONFUSED);
  message_position = 0;
  last_message[0] = '\0';
  wake(10, 22);
  EXPECT_FALSE(has_flag(hero.c.flags, CF_CONFUSED));
  EXPECT_STREQ(last_message, "");
}

TEST_F(Monsters, WanderersStayOutOfTheHerosRoom) {
  // Puts every room out of play before two are set up again: room 0 with the hero in it and room
  // 1, the only one left for a wanderer.
  for (RoomRec &room : rooms) room.flags = ROOM_GONE;
  rooms[0].flags = 0;
  rooms[1] = RoomRec{{40, 5}, {10, 6}, {}, 0, 0, 0, {}};
  // The room at (40, 5) measures 10 by 6 with its walls, so its floor runs over x 41 to 48 and y 6
  // to 9.
  for (int x = 41; x < 49; x++)
    for (int y = 6; y < 10; y++) map_chars[square_index(x, y)] = '.';
  for (int i = 0; i < 20; i++) wanderer();
  int count = 0;
  for (EntityRec *monster = level_monsters; monster != nullptr; monster = monster->next) {
    count++;
    EXPECT_EQ(monster->c.room, &rooms[1]);
    EXPECT_TRUE(has_flag(monster->c.flags, CF_RUNNING));
  }
  // An empty list would pass the loop above without a single check, so at least one wanderer is
  // required.
  EXPECT_GT(count, 0);
}

}  // namespace
