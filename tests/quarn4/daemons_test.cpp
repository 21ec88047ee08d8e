/*
 * Checks the timer table and the hunger and healing routines against the state the fixture resets
 * before each test. The timer tests register small routines that append to the shared vector
 * fired, drive the table by phase or by whole idle turns, and read the order and number of calls
 * back. The vector lives outside the fixture, so a test that reads it clears it first. The hunger
 * tests call digest_food and regenerate_hp directly, with no timer in between.
 */
#include <classic/idle_turn.h>
#include <daemons.h>
#include <gtest/gtest.h>
#include <timers.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace {

using Timers = q4test::Game;
using Hunger = q4test::Game;

// What the test routines recorded: note_a its argument, note_b -1.
std::vector<int> fired;
// -1 until note_slot_free runs, then 1 if slot 0 was already free and 0 if not.
int free_slot_seen_by_routine = -1;

void note_a(int argument) { fired.push_back(argument); }
void note_b(int) { fired.push_back(-1); }
void note_slot_free(int) {
  fired.push_back(-2);
  free_slot_seen_by_routine = timer_slots[0].phase == PHASE_FREE ? 1 : 0;
}

TEST_F(Timers, FusesFireOnceOnTheirTurnAndZeroNever) {
  fired.clear();
  register_fuse(note_a, 5, 1, PHASE_AFTER);
  // Registration fills slots in order, so note_a is in slot 0 and note_b in slot 1, as the last
  // two checks expect.
  register_fuse(note_b, 0, 0, PHASE_AFTER);
  run_fuses(PHASE_BEFORE);
  EXPECT_TRUE(fired.empty());  // another phase
  run_fuses(PHASE_AFTER);
  EXPECT_EQ(fired, std::vector<int>{5});
  // Five more turns would expose a second firing of note_a or a late one of note_b.
  for (int i = 0; i < 5; i++) run_fuses(PHASE_AFTER);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(timer_slots[0].phase, PHASE_FREE);
  EXPECT_EQ(timer_slots[1].routine, note_b);  // the 0-turn fuse keeps its slot
}

TEST_F(Timers, SlotIsFreeBeforeTheRoutineRuns) {
  fired.clear();
  register_fuse(note_slot_free, 0, 2, PHASE_BEFORE);
  run_fuses(PHASE_BEFORE);
  EXPECT_TRUE(fired.empty());
  run_fuses(PHASE_BEFORE);
  EXPECT_EQ(free_slot_seen_by_routine, 1);
}

TEST_F(Timers, DaemonsRunEveryTurnOfTheirPhase) {
  fired.clear();
  register_daemon(note_a, 0, PHASE_BEFORE);
  register_daemon(note_b, 0, PHASE_AFTER);
  pass_idle_turn();
  pass_idle_turn();
  // An idle turn runs the before phase first, so 0 from note_a precedes -1 from note_b.
  EXPECT_EQ(fired, (std::vector<int>{0, -1, 0, -1}));
  // Cancelling works on a daemon too: the third turn adds only one entry, 4 + 1 = 5.
  cancel_fuse(note_a);
  pass_idle_turn();
  EXPECT_EQ(fired.back(), -1);
  EXPECT_EQ(fired.size(), 5u);
}

TEST_F(Timers, AFullTableRefusesANewTimer) {
  for (int i = 0; i < kTimerSlots; i++) EXPECT_TRUE(register_fuse(note_a, i, 10, PHASE_AFTER));
  EXPECT_FALSE(register_daemon(note_b, 0, PHASE_AFTER));
  EXPECT_EQ(find_timer_slot(note_b), nullptr);
}

TEST_F(Timers, SaveCodesNameTheTimedRoutines) {
  for (int code = 1; code <= 10; code++) EXPECT_EQ(timer_code_of(timer_routine_of(code)), code);
  EXPECT_EQ(timer_routine_of(0), nullptr);
  EXPECT_EQ(timer_routine_of(11), nullptr);
  EXPECT_EQ(timer_code_of(note_a), 0);
}

TEST_F(Hunger, HungryAndWeakOnceEach) {
  struct Case {
    int food;
    int turns;
    int state;
    const char *message;
  } cases[] = {
      {301, 1, 0, ""},
      {301, 2, 1, "you are starting to get hungry"},
      {151, 2, 2, "you are starting to feel weak"},
  };
  for (const Case &c : cases) {
    food_left = c.food;
    hunger_state = 0;
    last_message[0] = '\0';
    for (int i = 0; i < c.turns; i++) {
      message_position = 0;
      digest_food(0);
    }
    EXPECT_EQ(hunger_state, c.state) << c.food << " " << c.turns;
    EXPECT_EQ(std::string(last_message), c.message) << c.food << " " << c.turns;
  }
  // Past the threshold the message does not come again.
  food_left = 298;
  hunger_state = 1;
  last_message[0] = '\0';
  digest_food(0);
  EXPECT_STREQ(last_message, "");
}

TEST_F(Hunger, RegenerationCountsQuietTurns) {
  quiet_turns = 0;
  hero.c.stats.hit_points = 5;
  for (int i = 0; i < 18; i++) regenerate_hp(0);  // level 1: 18 + 2 is not above 20
  EXPECT_EQ(hero.c.stats.hit_points, 5);
  // The 19th call makes 19 + 2 = 21, which is above 20, so one point is healed and the count
  // starts again.
  regenerate_hp(0);
  EXPECT_EQ(hero.c.stats.hit_points, 6);
  EXPECT_EQ(quiet_turns, 0);
  hero.c.stats.hit_points = hero.c.stats.max_hit_points;
  for (int i = 0; i < 30; i++) regenerate_hp(0);
  EXPECT_EQ(hero.c.stats.hit_points, hero.c.stats.max_hit_points);
}

}  // namespace
