// Fuses and the timed routines: the countdown, a full table, regeneration,
// hunger and fainting, blindness ending, and the alchemy jug's refill.
#include <chance.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <lists.h>
#include <monster_kinds.h>
#include <timers.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "game_screen.h"

namespace {

// Each test plays turns by calling the timer functions or one timed routine directly, so a loop of
// calls stands for a run of turns. The hero, the food clock, the timer tables and the message
// buffers are all global: the screen member gives a new hero and empty tables, and SetUp adds a
// fed, unburdened state on top. A test then sets just the fields its routine reads and compares
// them after the call. Callbacks have no way to return a result, so they leave it in variables at
// file level. Random routines are seeded first and judged by ranges or by the set of values seen.
struct Timers : ::testing::Test {
  GameScreen screen;
  void SetUp() override {
    fuse_count = daemon_count = 0;
    food_left = 1300;
    hunger_state = 0;
    load_food_cost = 0;
    opt_terse = false;
  }
};

int fired = 0;
TimerSlot *slot_seen = nullptr;
void note_fire(void *argument) {
  fired++;
  // The tests pass a fuse the address of its own slot, which lets the callback look at that slot
  // while it is being fired.
  slot_seen = static_cast<TimerSlot *>(argument);
  EXPECT_EQ(slot_seen->phase, kPhaseFree);  // freed before the call
}

TEST_F(Timers, AOneTurnFuseFiresOnItsPhaseWithItsSlotFree) {
  fired = 0;
  register_fuse(note_fire, &fuse_table[0], 1, kPhaseAfter);
  register_fuse(note_fire, &fuse_table[1], 0, kPhaseAfter);  // never fires
  run_fuses(kPhaseBefore);
  EXPECT_EQ(fired, 0);
  run_fuses(kPhaseAfter);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(slot_seen, &fuse_table[0]);
  EXPECT_EQ(fuse_count, 1);
  // Five more turns would show a zero delay being counted down past zero, or the fired slot going
  // off again.
  for (int i = 0; i < 5; i++) run_fuses(kPhaseAfter);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers, ATwentyFirstFuseIsDropped) {
  for (int i = 0; i < kFuseSlots; i++)
    EXPECT_EQ(register_fuse(end_haste, nullptr, 5, kPhaseAfter), &fuse_table[i]);
  // With every slot taken, registering gives null and leaves the count as it was, so a caller must
  // be ready for a timer that never starts.
  EXPECT_EQ(register_fuse(end_slowness, nullptr, 5, kPhaseAfter), nullptr);
  EXPECT_EQ(fuse_count, kFuseSlots);
  EXPECT_EQ(locate_fuse_slot(end_slowness), nullptr);
}

TEST_F(Timers, BlindnessEndingFromItsFuseTakesOutOnlyAPendingOne) {
  set_flag(hero, CF_BLIND);
  register_fuse(end_blindness, nullptr, 1, kPhaseAfter);
  // The second fuse is the pending one. The first has already given up its slot when its routine
  // runs, so the routine has only this one to cancel, and the count goes from 2 to 0.
  register_fuse(end_blindness, nullptr, 9, kPhaseAfter);
  run_fuses(kPhaseAfter);
  EXPECT_FALSE(has_flag(hero, CF_BLIND));
  EXPECT_EQ(fuse_count, 0);
  EXPECT_EQ(locate_fuse_slot(end_blindness), nullptr);
  EXPECT_EQ(std::string(last_message), "The veil of darkness lifts");
  register_fuse(end_blindness, nullptr, 1, kPhaseAfter);  // not blind: nothing more
  // The count must stop at 0. Cancelling without a pending fuse would otherwise take it to -1.
  run_fuses(kPhaseAfter);
  EXPECT_EQ(fuse_count, 0);
}

// Calls regeneration until a hit point comes; returns the calls it took.
int calls_to_heal(int cap) {
  for (int call = 1; call <= cap; call++) {
    const int32_t before = hero.stats.hp;
    regenerate_hp(&hero);
    if (hero.stats.hp != before) return call;
  }
  // No change within the cap. Callers use -1 to show that healing is stopped.
  return -1;
}

TEST_F(Timers, ALevelThreeFighterHealsAfterMoreThanTenTurns) {
  hero.class_index = 0;
  hero.stats.level = 3;
  hero.max_stats.hp = 30;
  hero.stats.hp = 10;
  EXPECT_EQ(calls_to_heal(40), 11);
  EXPECT_EQ(hero.stats.hp, 11);
  // Again 11: the wait starts over after each point, with ten quiet calls before the one that
  // heals.
  EXPECT_EQ(calls_to_heal(40), 11);
}

TEST_F(Timers, ALevelNineFighterHealsOneToFourEveryThirdTurn) {
  seed_random(3);
  hero.class_index = 0;
  hero.stats.level = 9;
  // 200 rounds of at most 4 points add no more than 800, so the maximum cannot cut a gain short
  // and spoil the range check.
  hero.max_stats.hp = 10000;
  hero.stats.hp = 1;
  bool seen[5] = {};
  for (int round = 0; round < 200; round++) {
    const int32_t before = hero.stats.hp;
    ASSERT_EQ(calls_to_heal(3), 3);
    const int32_t gain = hero.stats.hp - before;
    ASSERT_GE(gain, 1);
    ASSERT_LE(gain, 4);
    seen[gain] = true;
  }
  for (int g = 1; g <= 4; g++) EXPECT_TRUE(seen[g]) << g;
  hero.stats.hp = hero.max_stats.hp - 1;  // never above the maximum
  hero.stats.level = 30;
  calls_to_heal(3);
  EXPECT_EQ(hero.stats.hp, hero.max_stats.hp);
}

TEST_F(Timers, DiseaseStopsNaturalHealingButNotRings) {
  hero.class_index = 0;
  hero.stats.level = 3;
  hero.max_stats.hp = 30;
  hero.stats.hp = 10;
  set_flag(hero, CF_DISEASED);
  // Thirty calls are well past the 11 that a healthy hero of this level needs.
  EXPECT_EQ(calls_to_heal(30), -1);
  ItemRec ring{};
  ring.kind_index = 9;  // regeneration
  // One ring in two slots counts twice, so a single call takes 10 to 12 despite the disease.
  worn_rings[0] = worn_rings[1] = &ring;
  regenerate_hp(&hero);
  EXPECT_EQ(hero.stats.hp, 12);
  // The slots are global and the ring is local, so they must be emptied before the test returns.
  worn_rings[0] = worn_rings[1] = nullptr;
}

struct HungerCase {
  int32_t food;
  int32_t cost;  // load_food_cost
  const char *message;
  int32_t state;
};

TEST_F(Timers, HungerIsToldOnceAsTheFoodPassesEachMark) {
  // A message needs the food to cross a mark during the call. 300 and 150 start on a mark and fall
  // below it, and 151 gets past 150 through its load cost of 2. 299 and 149 start below, so
  // nothing is said and the state stays 0.
  const HungerCase cases[] = {{300, 0, "You are starting to get hungry", 1},
                              {151, 2, "You are starting to feel weak", 2},
                              {150, 0, "You are starting to feel weak", 2},
                              {299, 0, "", 0},
                              {149, 0, "", 0}};
  for (const HungerCase &c : cases) {
    food_left = c.food;
    load_food_cost = c.cost;
    hunger_state = 0;
    last_message[0] = '\0';
    msg_col = 0;
    digest_food(nullptr);
    EXPECT_EQ(std::string(last_message), c.message) << c.food;
    EXPECT_EQ(hunger_state, c.state) << c.food;
    last_message[0] = '\0';
    digest_food(nullptr);
    EXPECT_EQ(std::string(last_message), "") << c.food;
  }
}

TEST_F(Timers, WithNoFoodTheHeroFaintsAboutOneTurnInFiveForFourToElevenTurns) {
  seed_random(11);
  food_left = 0;
  int faints = 0;
  bool seen[12] = {};
  for (int i = 0; i < 2000; i++) {
    // A faint still running blocks a new one, so it is cleared to give each pass its own chance.
    no_command = 0;
    msg_col = 0;
    digest_food(nullptr);
    if (no_command == 0) continue;
    faints++;
    ASSERT_GE(no_command, 4);
    ASSERT_LE(no_command, 11);
    seen[no_command] = true;
  }
  // One in five of 2000 is 400; the limits leave room for chance on both sides.
  EXPECT_GT(faints, 300);
  EXPECT_LT(faints, 560);
  for (int n = 4; n <= 11; n++) EXPECT_TRUE(seen[n]) << n;
  EXPECT_EQ(hunger_state, 3);
  no_command = 5;  // already fainted: no new faint
  digest_food(nullptr);
  EXPECT_EQ(no_command, 5);
  no_command = 0;
}

TEST_F(Timers, TheJugRefillsOnlyAJugStillCarriedOrLyingThere) {
  seed_random(2);
  ItemRec gone{};
  gone.class_char = ';';
  gone.value = -1;
  // This record is in neither the pack nor the level's list, so its value has to stay -1.
  refill_magic_jug(&gone);
  EXPECT_EQ(gone.value, -1);
  ListNode *node = new_list_node(sizeof(ItemRec));
  ItemRec *jug = static_cast<ItemRec *>(node->data);
  jug->class_char = ';';
  jug->value = -1;
  link_node_front(level_items, node);
  refill_magic_jug(jug);
  const int32_t potions[] = {9, 0, 2, 3, 4, 5, 7, 8, 11};
  EXPECT_NE(std::find(std::begin(potions), std::end(potions), jug->value), std::end(potions));
  unlink_node(level_items, node);
  free_item_node(node);
}

// Deep down the second draw may pass 30: the clock still waits five turns.
TEST_F(Timers, TheWandererClockWaitsFiveTo35Turns) {
  for (uint32_t seed = 1; seed <= 100; seed++) {
    seed_random(seed);
    // The depth runs from 0 to 49, and each value comes up twice.
    depth = static_cast<int32_t>(seed % 50);
    const int32_t delay = wanderer_delay();
    EXPECT_GE(delay, 5);
    EXPECT_LE(delay, 35);
  }
}

}  // namespace

namespace {

bool daemon_runs(TimerRoutine routine) {
  // The phase is tested too, because a free slot may still hold the routine it last ran.
  for (const TimerSlot &slot : daemon_table)
    if (slot.phase != kPhaseFree && slot.routine == routine) return true;
  return false;
}

TEST_F(Timers, AWandererStopsItsDaemonUntilTheClockStartsItAgain) {
  reset_monster_kinds();  // the wanderer that comes is a real monster
  seed_random(8);
  hero.class_index = 0;
  wander_counter = 0;
  // A level of no rooms: the wanderer finds no square, and none is left behind.
  level_type = kLevelRooms;
  for (RoomRec &room : rooms) room.flags = ROOM_ABSENT;
  start_wanderer_daemon(nullptr);
  ASSERT_TRUE(daemon_runs(try_spawn_wanderer));
  for (int i = 0; i < 3; i++) try_spawn_wanderer(nullptr);
  EXPECT_EQ(wander_counter, 3);  // the first three calls only count
  int calls = 3;
  // The cap ends the loop if the daemon never stops, and the assertion after it then fails.
  while (daemon_runs(try_spawn_wanderer) && calls < 2000) {
    try_spawn_wanderer(nullptr);
    calls++;
  }
  ASSERT_FALSE(daemon_runs(try_spawn_wanderer));
  EXPECT_EQ(wander_counter, 0);
  const TimerSlot *clock = locate_fuse_slot(start_wanderer_daemon);
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->phase, kPhaseBefore);
  // 35 turns is the longest delay the clock can draw, so the daemon must be back by then. The fuse
  // counts down only in the phase before the turn.
  for (int turn = 0; turn < 35 && !daemon_runs(try_spawn_wanderer); turn++) run_fuses(kPhaseBefore);
  EXPECT_TRUE(daemon_runs(try_spawn_wanderer));
  EXPECT_EQ(monster_list, nullptr);
  for (RoomRec &room : rooms) room = RoomRec{};
}

}  // namespace
