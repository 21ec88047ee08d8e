/*
 * Checks healing, hunger and the table of timed routines by calling the routines directly and
 * reading the globals they change. The healing and hunger tests set those globals by hand and step
 * one routine turn by turn. The table tests empty the table first, register a routine for a phase,
 * run the phases and see what fired. The wanderer test joins both ways, since that routine takes
 * itself out of the table and leaves a fuse in its place.
 */
#include <classic/idle_turn.h>
#include <daemons.h>
#include <timers.h>

#include "fixture.h"

namespace {

using Timers = q3test::Game;

// Emptying the table makes the next registration land in slot 0, which is where note_firing looks.
void clear_timers() {
  for (TimerSlot &slot : timer_slots) slot = TimerSlot{};
}

TEST_F(Timers, ALowLevelHeroHealsOnTheNineteenthQuietTurn) {
  hero.stats.level = 1;
  hero.stats.hp = 5;
  quiet = 0;
  for (int turn = 1; turn <= 18; turn++) regenerate_hp(0);
  EXPECT_EQ(hero.stats.hp, 5);
  regenerate_hp(0);
  EXPECT_EQ(hero.stats.hp, 6);
  EXPECT_EQ(quiet, 0);
}

TEST_F(Timers, TwoRingsOfRegenerationHealTwoEveryTurn) {
  ItemRec left{}, right{};
  left.cls = right.cls = kRing;
  left.kind = right.kind = 9;
  cur_ring[0] = &left;
  cur_ring[1] = &right;
  hero.stats.hp = 2;
  quiet = 0;
  regenerate_hp(0);
  EXPECT_EQ(hero.stats.hp, 4);
  regenerate_hp(0);
  EXPECT_EQ(hero.stats.hp, 6);
  // The rings are locals of this test, so the global pointers must be cleared before it returns.
  cur_ring[0] = cur_ring[1] = nullptr;
}

TEST_F(Timers, AHighLevelHeroHealsFromTheThirdQuietTurn) {
  hero.stats.level = 10;
  hero.stats.hp = 1;
  max_hp = 100;
  quiet = 0;
  regenerate_hp(0);
  regenerate_hp(0);
  EXPECT_EQ(hero.stats.hp, 1);
  regenerate_hp(0);
  EXPECT_GE(hero.stats.hp, 2);
  EXPECT_LE(hero.stats.hp, 4);
}

TEST_F(Timers, HungerIsAnnouncedOnceAtEachCrossing) {
  food_left = 302;
  int hungry = 0, weak = 0;
  while (food_left > 140) {
    message_column = 0;
    // A text left over from an earlier turn would be counted as a second announcement.
    last_message[0] = '\0';
    digest_food(0);
    if (strcmp(last_message, "You are starting to get hungry") == 0) {
      hungry++;
      EXPECT_EQ(food_left, 299);
      EXPECT_EQ(hunger_state, 1);
    }
    if (strcmp(last_message, "You are starting to feel weak") == 0) {
      weak++;
      EXPECT_EQ(food_left, 149);
      EXPECT_EQ(hunger_state, 2);
    }
  }
  EXPECT_EQ(hungry, 1);
  EXPECT_EQ(weak, 1);
}

TEST_F(Timers, AStarvingHeroFaintsOnlyWhenHeCanAct) {
  food_left = 0;
  no_command = 3;
  int32_t before = seed;
  digest_food(0);
  EXPECT_EQ(seed, before);  // nothing drawn while he cannot act
  no_command = 0;
  // Fainting is a matter of chance, so up to 200 turns are tried and the loop ends at the first
  // faint.
  for (int turn = 0; turn < 200 && no_command == 0; turn++) {
    message_column = 0;
    digest_food(0);
  }
  EXPECT_GE(no_command, 4);
  EXPECT_LE(no_command, 11);
  EXPECT_EQ(hunger_state, 3);
  EXPECT_STREQ(last_message, "You feel too weak from lack of food.  You faint");
}

int fired = 0;
bool slot_was_free = false;
void note_firing(int) {
  fired++;
  slot_was_free = timer_slots[0].phase == PHASE_FREE;
}

TEST_F(Timers, AFuseSlotIsFreeBeforeItsRoutineRuns) {
  clear_timers();
  fired = 0;
  register_fuse(note_firing, 5, 2, PHASE_AFTER);
  // The 5 passed above is not kept; the slot's argument reads 0.
  EXPECT_EQ(timer_slots[0].arg, 0);
  // A run of the other phase does not count the fuse down. The first AFTER run takes it from 2 to
  // 1 and the second fires it.
  run_fuses(PHASE_BEFORE);
  run_fuses(PHASE_AFTER);
  EXPECT_EQ(fired, 0);
  run_fuses(PHASE_AFTER);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(slot_was_free);
  run_fuses(PHASE_AFTER);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers, DaemonsRunEveryTurnOfTheirPhaseOnly) {
  clear_timers();
  fired = 0;
  register_daemon(note_firing, 0, PHASE_BEFORE);
  run_daemons(PHASE_AFTER);
  EXPECT_EQ(fired, 0);
  // The idle turn runs the BEFORE daemons once by itself, which is the first of the two firings
  // expected below.
  pass_idle_turn();
  run_daemons(PHASE_BEFORE);
  EXPECT_EQ(fired, 2);
  cancel_fuse(note_firing);
  run_daemons(PHASE_BEFORE);
  EXPECT_EQ(fired, 2);
}

TEST_F(Timers, AFullTableRefuses) {
  clear_timers();
  for (int i = 0; i < kTimerSlots; i++) register_daemon(regenerate_hp, 0, PHASE_AFTER);
  wizard_mode = true;
  register_fuse(note_firing, 0, 3, PHASE_AFTER);
  wizard_mode = false;
  EXPECT_EQ(find_fuse_slot(note_firing), nullptr);
  EXPECT_STREQ(last_message, "Ran out of fuse slots");
  clear_timers();
}

TEST_F(Timers, WandererDaemonRollsEveryFourthTurn) {
  clear_timers();
  wander_count = 0;
  register_daemon(try_spawn_wanderer, 0, PHASE_BEFORE);
  for (int turn = 0; turn < 3; turn++) try_spawn_wanderer(0);
  EXPECT_EQ(wander_count, 3);
  int32_t s = 1;
  // Looks for a seed whose first draw of 6 is 3, the roll that brings a wanderer.
  for (;; s++) {
    seed = s;
    if (random_below(6) == 3) break;
  }
  // The search has moved the generator on, so the seed is set back before the fourth call, the one
  // that rolls.
  seed = s;
  try_spawn_wanderer(0);
  EXPECT_EQ(wander_count, 0);
  TimerSlot *slot = find_fuse_slot(start_wanderer_daemon);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->turns, 70);
  EXPECT_EQ(slot->phase, PHASE_BEFORE);
  EXPECT_EQ(find_fuse_slot(try_spawn_wanderer), nullptr);
  clear_timers();
}

TEST(TimerCodes, EachTimedRoutineHasItsSaveCode) {
  struct Case {
    void (*routine)(int);
    int32_t code;
  } cases[] = {
      {nullptr, 0},       {try_spawn_wanderer, 1},    {regenerate_hp, 2},
      {digest_food, 3},   {start_wanderer_daemon, 5}, {end_haste, 6},
      {end_confusion, 7}, {end_see_invisible, 8},     {end_blindness, 9},
      {note_firing, -1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(timer_routine_code(c.routine), c.code);
    // The way back is checked for positive codes only: 0 stands for an empty routine and -1 for
    // one that has no code.
    if (c.code > 0) {
      EXPECT_EQ(timer_routine_for_code(c.code), c.routine);
    }
  }
  EXPECT_EQ(timer_routine_for_code(10), nullptr);
  EXPECT_EQ(timer_routine_for_code(-1), nullptr);
}

}  // namespace
