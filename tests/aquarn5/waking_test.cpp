// Noticing the hero: waking, summons, gazes and wanderers.
#include <daemons.h>
#include <gtest/gtest.h>
#include <messages.h>
#include <monster_kinds.h>
#include <monsters.h>
#include <timers.h>
#include <waking.h>

#include "monster_fixture.h"

namespace {

using Waking = MonsterFixture;

// How many of `tries` fresh monsters of the kind wake at the hero's look.
int wakers(const char *name, int tries) {
  int woken = 0;
  CreatureRec *monster = MonsterFixture::add_monster(name, 5, 3);
  for (int i = 0; i < tries; ++i) {
    clear_flag(*monster, CF_AWAKE);
    EXPECT_EQ(wake(3, 5)->data, monster);
    woken += has_flag(*monster, CF_AWAKE) ? 1 : 0;
  }
  return woken;
}

TEST_F(Waking, ANimbleHeroWakesOnlyUniquesByChance) {
  hero.stats.dex = 10;
  EXPECT_GT(wakers("kobold", 1000), 150);
  hero.stats.dex = 25;
  EXPECT_EQ(wakers("kobold", 1000), 0);
  const int uniques = wakers("demon prince (Orcus)", 4000);
  EXPECT_GT(uniques, 40);  // about 4 in 100 of the 66 in 100 that pass the first roll
  EXPECT_LT(uniques, 200);
}

TEST_F(Waking, StealthKeepsOrdinaryMonstersAsleepButNotATreasureRoom) {
  wear_ring(kRingOfStealth);
  EXPECT_EQ(wakers("kobold", 500), 0);
  EXPECT_GT(wakers("demon prince (Orcus)", 2000), 0);
  rooms[0].flags |= ROOM_TREASURE;
  EXPECT_EQ(wakers("kobold", 50), 50);
}

TEST_F(Waking, AnInvisibleHeroWakesOnlyThoseThatSeeInvisible) {
  set_flag(hero, CF_INVISIBLE);
  EXPECT_EQ(wakers("kobold", 500), 0);
  EXPECT_GT(wakers("dwarven thief (Orrin Vask)", 2000), 0);
}

TEST_F(Waking, AGreedyMonsterGoesForTheGoldInItsRoom) {
  ItemRec *gold = add_item('*', 0, 20, 6);
  gold->count = 10;
  CreatureRec *dragon = add_monster("very young dragon", 5, 3);
  wake(3, 5);
  EXPECT_TRUE(has_flag(*dragon, CF_AWAKE));
  EXPECT_EQ(dragon->destination, &gold->pos);
  EXPECT_GE(gold->count, 14);
}

TEST_F(Waking, NoMonsterAtTheSquareIsReported) {
  EXPECT_EQ(wake(5, 5), nullptr);
  EXPECT_NE(screen.line(0, message_window).find("Can't find monster in show"), std::string::npos);
}

TEST_F(Waking, FearAgingAndStoningGazesAreSpentOnTheFirstLook) {
  struct Case {
    const char *name;
    uint32_t gaze;
  };
  // The hero walks through walls, so the basilisk's gaze cannot petrify him.
  set_flag(hero, CF_PASSES_WALLS);
  hero.stats.con = hero.max_stats.con = 10;
  const Case cases[] = {
      {"erinyes", CF_FEAR_GAZE}, {"ghost", CF_AGING_GAZE}, {"basilisk", CF_STONING_GAZE}};
  for (const Case &c : cases) {
    CreatureRec *monster = awake_monster(c.name, 12, 4);
    clear_flag(*monster, CF_SUMMONS);  // the erinyes would call for help first
    ASSERT_TRUE(has_flag(*monster, c.gaze)) << c.name;
    msg_col = 0;  // each gaze's message replaces the last without a prompt
    wake(4, 12);
    EXPECT_FALSE(has_flag(*monster, c.gaze)) << c.name;
    TearDown();
  }
  EXPECT_TRUE(has_flag(hero, CF_FLEEING));
  EXPECT_EQ(hero.stats.con, 9);
  EXPECT_EQ(hero.max_stats.con, 9);
  EXPECT_NE(screen.line(0, message_window).find("The gaze of the basilisk has no effect."),
            std::string::npos);
}

TEST_F(Waking, ABlindingGazeStaysAndActsWhileNoBlindnessRuns) {
  CreatureRec *blindheim = awake_monster("blindheim", 12, 4);
  wake(4, 12);
  EXPECT_TRUE(has_flag(hero, CF_BLIND));
  EXPECT_TRUE(has_flag(*blindheim, CF_BLINDING_GAZE));
  ASSERT_NE(locate_fuse_slot(end_blindness), nullptr);
}

TEST_F(Waking, ASecondConfusingGazeLengthensTheConfusionSilently) {
  CreatureRec *hulk = awake_monster("umber hulk", 12, 4);
  wake(4, 12);
  ASSERT_TRUE(has_flag(hero, CF_CONFUSED));
  TimerSlot *slot = locate_fuse_slot(end_confusion);
  ASSERT_NE(slot, nullptr);
  const int32_t turns = slot->turns;
  show_message("");
  set_flag(*hulk, CF_CONFUSING);
  wake(4, 12);
  EXPECT_GE(slot->turns, turns + 20);
  EXPECT_LE(slot->turns, turns + 39);
  EXPECT_EQ(screen.line(0, message_window).find("confused"), std::string::npos);
}

TEST_F(Waking, ASummonerCallsItsKindOnceOrIsDismayed) {
  depth = 30;
  CreatureRec *erinyes = awake_monster("erinyes", 12, 4);
  erinyes->stats.level = 40;  // the call always comes
  clear_flag(*erinyes, CF_FEAR_GAZE);
  const int32_t ghoul = row_named("ghoul");
  wake(4, 12);
  EXPECT_FALSE(has_flag(*erinyes, CF_SUMMONS));
  int ghouls = 0;
  for (ListNode *node = monster_list; node != nullptr; node = node->next)
    ghouls += static_cast<CreatureRec *>(node->data)->kind_index == ghoul ? 1 : 0;
  EXPECT_EQ(ghouls, 3);
  EXPECT_NE(screen.line(0, message_window).find("The erinyes summons ghouls for help"),
            std::string::npos);

  // A kind that can no longer be made leaves the summoner dismayed for good.
  monster_may_be_made[ghoul] = 0;
  CreatureRec *second = awake_monster("erinyes", 12, 6);
  second->stats.level = 40;
  clear_flag(*second, CF_FEAR_GAZE);
  show_message("");
  wake(6, 12);
  EXPECT_NE(screen.line(0, message_window).find("The erinyes appears dismayed"), std::string::npos);
  EXPECT_EQ(monster_summon_count[row_named("erinyes")], 0);
}

TEST_F(Waking, AWandererNeverLandsOnTheHero) {
  // Room 0 is the whole level, as on a maze, with one floor square beside the hero.
  level_type = kLevelMaze;
  for (int y = 2; y <= 7; ++y) mvhline(y, 1, '#', 28);
  for (int x = 14; x <= 16; ++x) mvaddch(4, x, '.');
  for (int i = 0; i < 30; ++i) {
    msg_col = 0;  // "just teleported in" replaces the last one without a prompt
    if (!wanderer()) continue;
    const CreatureRec *monster = static_cast<CreatureRec *>(monster_list->data);
    ASSERT_FALSE(monster->pos == hero.pos);
    EXPECT_TRUE(has_flag(*monster, CF_AWAKE));
    TearDown();
  }
}

TEST_F(Waking, AWandererWithNowhereToGoIsNotMade) {
  for (int y = 1; y < 22; ++y) mvhline(y, 0, '-', 80);
  EXPECT_FALSE(wanderer());
  EXPECT_EQ(monster_list, nullptr);
}

TEST_F(Waking, OnlyKindsThatTeleportInComeIntoTheHerosRoom) {
  // Two rooms: the hero's and another one.
  rooms[4] = RoomRec{40, 10, 10, 6, 0, nullptr, nullptr};
  for (int y = 10; y <= 15; ++y) mvaddstr(y, 40, y == 10 || y == 15 ? "----------" : "|........|");
  for (int i = 0; i < 300; ++i) {
    msg_col = 0;  // "just teleported in" replaces the last one without a prompt
    if (!wanderer()) continue;
    const CreatureRec *monster = static_cast<CreatureRec *>(monster_list->data);
    if (find_room_at(&monster->pos) == &rooms[0]) {
      EXPECT_TRUE(kind_has_flag(monster->kind_index, CF_TELEPORTS_IN)) << monster->kind_index;
    }
    TearDown();
  }
}

TEST_F(Waking, RousingSendsEveryMonsterAtTheHero) {
  CreatureRec *first = add_monster("kobold", 5, 3);
  CreatureRec *second = add_monster("shrieker", 6, 3);
  rouse_all_monsters();
  for (CreatureRec *monster : {first, second}) {
    EXPECT_TRUE(has_flag(*monster, CF_AWAKE));
    EXPECT_EQ(monster->destination, &hero.pos);
  }
}

}  // namespace
