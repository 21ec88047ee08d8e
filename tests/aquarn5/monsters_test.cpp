// The monster kind table and the making of monsters.
#include <gtest/gtest.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <waking.h>

#include <cstring>
#include <set>

#include "monster_fixture.h"

namespace {

using MonsterTable = MonsterFixture;
using MonsterCreation = MonsterFixture;

// Checks the monster kind table against fixed counts, then the functions that choose, make,
// scatter and release monsters. A test sets globals such as depth or level_type, calls one of
// those functions, and reads the result from the returned pointer, from the front of monster_list
// or from the curses windows. Choices are random, so they are drawn thousands of times and
// gathered in sets whose contents or bounds are then compared. Both suite names are aliases of one
// fixture and share its setup.
int count_rows(bool (*test)(int32_t row)) {
  int n = 0;
  for (int32_t row = 0; row < kMonsterKinds; ++row) n += test(row) ? 1 : 0;
  return n;
}

TEST_F(MonsterTable, HoldsTheCountedRowsOfEachFlag) {
  struct Count {
    uint32_t flag;
    int rows;
  };
  // Row 0 is counted too. Giving a flag to a table row, or taking one away, shifts a number here,
  // so the table and these counts have to be changed together.
  const Count counts[] = {{CF_AGGRESSIVE, 103},  {CF_REGENERATES, 19},       {CF_RESISTS_COLD, 20},
                          {CF_RESISTS_FIRE, 29}, {CF_RESISTS_LIGHTNING, 14}, {CF_NEEDS_PLUS1, 14},
                          {CF_FEAR_GAZE, 24},    {CF_SUMMONS, 33},           {CF_TELEPORTS_IN, 35},
                          {CF_UNIQUE, 24}};
  for (const Count &count : counts) {
    int n = 0;
    for (int32_t row = 0; row < kMonsterKinds; ++row) n += kind_has_flag(row, count.flag) ? 1 : 0;
    EXPECT_EQ(n, count.rows) << std::hex << count.flag;
  }
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer
  // count_rows takes.
  EXPECT_EQ(count_rows([](int32_t row) { return monster_kind_table[row].wanders != 0; }), 72);
  EXPECT_EQ(count_rows([](int32_t row) { return monster_kind_table[row].may_be_made != 0; }), 119);
}

TEST_F(MonsterTable, EverySummonedKindIsARowOfTheTable) {
  // Row 0 is left out because 0 is also the answer that stands for a name not found.
  for (int32_t row = 1; row < kMonsterKinds; ++row) {
    const char *called = monster_kind_table[row].summoned_kind;
    // Holds in both directions: a summoner without a name fails, and so does a name on a row that
    // does not summon.
    EXPECT_EQ(called != nullptr, kind_has_flag(row, CF_SUMMONS)) << row;
    if (called != nullptr) {
      EXPECT_NE(row_named(called), 0) << called;
    }
  }
}

TEST_F(MonsterCreation, TheFirstDepthMakesOnlyTheFirstThreeKinds) {
  std::set<int32_t> rows;
  // One draw could show neither that all three rows turn up nor that no fourth one does.
  for (int i = 0; i < 2000; ++i) rows.insert(choose_monster_kind(false, false));
  EXPECT_EQ(rows, (std::set<int32_t>{1, 2, 3}));
}

TEST_F(MonsterCreation, DeepDrawsBecomeTheStrongRowsAndSkipUniquesWhenAsked) {
  depth = 60;  // every draw lies above 119
  std::set<int32_t> any;
  std::set<int32_t> ordinary;
  for (int i = 0; i < 3000; ++i) {
    // The two calls differ only in the second argument, which leaves out the uniques. That lowers
    // the highest row from 119 to 95; the 24 rows in between match the CF_UNIQUE count of the
    // table test.
    any.insert(choose_monster_kind(false, false));
    ordinary.insert(choose_monster_kind(false, true));
  }
  EXPECT_EQ(*any.begin(), 84);
  EXPECT_EQ(*any.rbegin(), 119);
  EXPECT_EQ(*ordinary.begin(), 84);
  EXPECT_EQ(*ordinary.rbegin(), 95);
}

TEST_F(MonsterCreation, AUniqueIsMadeOnceAndTheQuartermasterOnlyWanders) {
  depth = 60;
  std::set<int32_t> seen;
  for (int i = 0; i < 3000; ++i) {
    const int32_t row = choose_monster_kind(false, false);
    ASSERT_NE(row, kQuartermasterKind);
    // Ordinary kinds may come up again and again, so only the rows above them are remembered.
    if (row <= kLastOrdinaryKind) continue;
    ASSERT_EQ(seen.count(row), 0u) << row;
    seen.insert(row);
    // Making the monster is what uses the unique up. If it were only drawn, the same row could be
    // chosen again and the count check above would fail.
    add_monster(monster_kind_table[row].name, 5, 3);
  }
}

TEST_F(MonsterCreation, DeepMonstersGrowInLevelDiceAndWits) {
  // At this depth both kinds gain 5 levels, 2 hit dice and 2 points of intelligence: the shrieker
  // goes from level 3 to 8, from 3d8 to 5d8 (40 at most) and from 0 to 2.
  depth = 40;
  struct Case {
    const char *name;
    int32_t level;
    int32_t hp;  // the dice maximum
    int16_t intel;
  };
  // Shrieker: level 3, "3d8", intelligence "0"; cockatrice: level 5, "5d8", "1".
  const Case cases[] = {{"shrieker", 8, 5 * 8, 2}, {"cockatrice", 10, 7 * 8, 3}};
  for (const Case &c : cases) {
    // With true as the last argument the dice count at their maximum, so the hit points can be
    // compared exactly.
    const CreatureRec *monster = add_monster(c.name, 5, 3, true);
    EXPECT_EQ(monster->stats.level, c.level) << c.name;
    EXPECT_EQ(monster->stats.hp, c.hp) << c.name;
    EXPECT_EQ(monster->stats.intel, c.intel) << c.name;
    EXPECT_EQ(monster->max_stats.hp, c.hp) << c.name;
  }
}

TEST_F(MonsterCreation, ExperienceComesFromTheRolledHitPoints) {
  for (int i = 0; i < 20; ++i) {
    const CreatureRec *bat = add_monster("bat", 5, 3, false);
    EXPECT_EQ(bat->stats.exp, 5u);
    const CreatureRec *rat = add_monster("giant rat", 6, 3, false);
    // The rat is worth 7 plus one for each hit point it rolled, so one with 4 hit points gives 11;
    // the bat stays at 5 whatever it rolls.
    EXPECT_EQ(rat->stats.exp, static_cast<uint32_t>(7 + rat->stats.hp));
  }
}

TEST_F(MonsterCreation, AMonsterIsDrawnWithItsRowAndTheViewUnderIt) {
  // Painted before the monster is made, since under_char is taken from the view at that moment.
  mvwaddch(view_window, 3, 5, '.');
  const CreatureRec *kobold = add_monster("kobold", 5, 3, false);
  EXPECT_EQ(static_cast<char>(mvwinch(monster_window, 3, 5) & A_CHARTEXT), 'K');
  EXPECT_EQ(kobold->under_char, '.');
  EXPECT_EQ(kobold->class_index, kMonsterClass);
  EXPECT_EQ(kobold->turn_toggle, 1);
  EXPECT_STREQ(kobold->stats.damage, "1d4");
  EXPECT_TRUE(has_flag(*kobold, CF_AGGRESSIVE));
  EXPECT_FALSE(has_flag(*kobold, CF_AWAKE));
  // A new monster goes to the front of the list; other tests here rely on that to find what they
  // made.
  EXPECT_EQ(static_cast<CreatureRec *>(monster_list->data), kobold);
}

TEST_F(MonsterCreation, AMonsterMadeNearACreatureIsStrongAwakeAndArmed) {
  const int32_t kobold = row_named("kobold");
  ASSERT_TRUE(create_monster_near(&hero, kobold, true));
  const CreatureRec *monster = static_cast<CreatureRec *>(monster_list->data);
  EXPECT_EQ(monster->stats.hp, 8);  // "1d8" at its maximum
  EXPECT_EQ(monster->stats.intel, 7);
  EXPECT_TRUE(has_flag(*monster, CF_AWAKE));
  // The goal is the address of the hero's own position, not a copy, so it follows him as he moves.
  EXPECT_EQ(monster->destination, &hero.pos);
  EXPECT_EQ(monster->stuck_turns, 1);
  EXPECT_LE(distance_to_hero(*monster), 8);
  int weapons = 0;
  for (ListNode *node = monster->pack; node != nullptr; node = node->next) ++weapons;
  EXPECT_EQ(weapons, 2);  // a launcher and its missiles
}

TEST_F(MonsterCreation, NoRoomNearTheCreatureMakesNothingAndIsHeard) {
  // Blanks over rows 1 to 21 leave no floor on which a monster could be put.
  for (int y = 1; y < 22; ++y) mvhline(y, 0, ' ', 80);
  EXPECT_FALSE(create_monster_near(&hero, 1, true));
  EXPECT_EQ(monster_list, nullptr);
  EXPECT_NE(screen.line(0, message_window).find("You hear a faint cry of anguish in the distance."),
            std::string::npos);
  level_type = kLevelTradingPost;
  EXPECT_FALSE(create_monster_near(&hero, 1, false));
}

TEST_F(MonsterCreation, TheKindOfALetterDependsOnTheDepth) {
  struct Case {
    int32_t depth;
    int32_t row;
  };
  const Case cases[] = {{1, row_named("fire beetle")},
                        {10, row_named("blink dog")},
                        {18, row_named("basilisk")},
                        {22, row_named("barbed devil")}};
  for (const Case &c : cases) {
    depth = c.depth;
    EXPECT_EQ(find_monster_by_char('B'), c.row) << c.depth;
  }
  // No kind is found for this letter, and 0 says so.
  EXPECT_EQ(find_monster_by_char('@'), 0);
}

TEST_F(MonsterCreation, ScatteringStopsWhenRoomZeroHasNoFloor) {
  level_type = kLevelMaze;
  EXPECT_EQ(scatter_monsters(3, true), 3 + depth);
  for (ListNode *node = monster_list; node != nullptr; node = node->next) {
    const GridPos at = static_cast<CreatureRec *>(node->data)->pos;
    // The terrain is read from stdscr while monsters are drawn in monster_window, so the floor
    // still shows beneath them.
    EXPECT_EQ(mvinch(at.y, at.x) & A_CHARTEXT, static_cast<chtype>('.'));
  }
  // With the floor of the room overwritten, scattering has to give up and return 0 instead of
  // searching on.
  for (int y = 2; y <= 7; ++y) mvhline(y, 1, '#', 28);
  EXPECT_EQ(scatter_monsters(3, true), 0);
}

TEST_F(MonsterCreation, ScatteredMonstersNeverShareASquare) {
  level_type = kLevelMaze;
  // Three floor squares for nine monsters.
  for (int y = 2; y <= 7; ++y) mvhline(y, 1, '#', 28);
  for (int x = 3; x <= 5; ++x) mvaddch(5, x, '.');
  // Once the three squares are taken the other six monsters are not made, and the number really
  // placed is returned.
  EXPECT_EQ(scatter_monsters(8, true), 3);
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    for (ListNode *other = node->next; other != nullptr; other = other->next)
      EXPECT_FALSE(static_cast<CreatureRec *>(node->data)->pos ==
                   static_cast<CreatureRec *>(other->data)->pos);
}

TEST_F(MonsterCreation, AMonsterLeavingPlayTakesEveryGoalOnItWithIt) {
  CreatureRec *target = add_monster("kobold", 5, 3);
  CreatureRec *hunter = add_monster("giant rat", 8, 3);
  hunter->destination = &target->pos;
  set_flag(hero, CF_FLEEING);
  hero.destination = &target->pos;
  set_flag(*target, CF_HOLDING);
  set_flag(hero, CF_HELD);
  hold_count = 1;
  // Goals point into the target's own record and would dangle once it is freed. The hunter is
  // turned to the hero instead, and the hero stops fleeing.
  release_monster_effects(target);
  EXPECT_EQ(hunter->destination, &hero.pos);
  EXPECT_FALSE(has_flag(hero, CF_FLEEING));
  EXPECT_NE(hero.destination, &target->pos);
  EXPECT_FALSE(has_flag(hero, CF_HELD));
  EXPECT_EQ(hold_count, 0);
}

TEST_F(MonsterCreation, ALightCarrierLitsItsRoomUntilItGoes) {
  rooms[0].flags |= ROOM_DARK;
  ASSERT_TRUE(create_monster_near(&hero, row_named("fire beetle"), false));
  CreatureRec *beetle = static_cast<CreatureRec *>(monster_list->data);
  EXPECT_NE(rooms[0].flags & ROOM_LIT_BY_MONSTER, 0u);
  ASSERT_NE(rooms[0].lights, nullptr);
  // The node in the room's list of lights refers to the creature itself, so it has to go before
  // the creature does.
  EXPECT_EQ(rooms[0].lights->data, beetle);
  release_monster_effects(beetle);
  EXPECT_EQ(rooms[0].lights, nullptr);
  EXPECT_EQ(rooms[0].flags & ROOM_LIT_BY_MONSTER, 0u);
}

}  // namespace
