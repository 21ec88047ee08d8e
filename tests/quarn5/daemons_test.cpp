/*
 * Checks the routines that run by the turn and the table that drives them. Some tests call a
 * routine directly and look at the hero, the counters and the message line. Others register it and
 * step the table with run_daemons or run_fuses, one call for one turn of a phase. A daemon stays
 * in its slot with turns at -1, while a fuse counts down, gives up its slot and then runs once.
 * The table and the hero are shared state, so cases that set flags reset the game first.
 */
#include <chase.h>
#include <combat.h>
#include <daemons.h>
#include <messages.h>
#include <monsters.h>
#include <options.h>
#include <potions.h>
#include <timers.h>
#include <turn_state.h>

#include <vector>

#include "level_fixture.h"

namespace {

class Daemons : public q5test::LevelGame {};

// Turns between hit-point gains for a quiet hero at full health: the count
// restarts all the same.
TEST_F(Daemons, RegenerationPace) {
  hero.c.stats.level = 1;
  hero.c.stats.hp = hero.c.stats.max_hp = 12;
  quiet = 0;
  std::vector<int> gains;
  for (int turn = 1; turn <= 40; turn++) {
    regenerate_hp(0);
    // At full health the hit points cannot show a gain, so the restart of the quiet counter is
    // watched instead. At level 1 it restarts after 19 turns, hence 19 and 38.
    if (quiet == 0) gains.push_back(turn);
  }
  EXPECT_EQ(gains, (std::vector<int>{19, 38}));
  EXPECT_EQ(hero.c.stats.hp, 12);

  hero.c.stats.level = 10;
  hero.c.stats.hp = 1;
  hero.c.stats.max_hp = 100;
  quiet = 0;
  for (int turn = 1; turn <= 9; turn++) {
    int before = hero.c.stats.hp;
    regenerate_hp(0);
    int gain = hero.c.stats.hp - before;
    // At level 10 every third quiet turn brings 1 to 3 points. Nine turns add at most 9 to the
    // starting 1, far from the maximum of 100, so the cap cannot hide a gain.
    if (turn % 3 == 0) {
      EXPECT_GE(gain, 1);
      EXPECT_LE(gain, 3);
    } else {
      EXPECT_EQ(gain, 0);
    }
  }
}

TEST_F(Daemons, RegenerationRingsAddEveryTurn) {
  EntityRec ring{};
  ring.o.item_class = '=';
  ring.o.kind = 9;  // regeneration
  // One record in both slots counts as two rings. They add 2 a turn, from 5 to 7, and the next
  // turn would reach 9 but stops at 8.
  cur_ring[0] = cur_ring[1] = &ring;
  hero.c.stats.level = 1;
  hero.c.stats.hp = 5;
  hero.c.stats.max_hp = 8;
  regenerate_hp(0);
  EXPECT_EQ(hero.c.stats.hp, 7);
  regenerate_hp(0);
  EXPECT_EQ(hero.c.stats.hp, 8);  // capped at the maximum
  // The ring is a local record and must not stay worn after the test.
  cur_ring[0] = cur_ring[1] = nullptr;
}

// The message comes on the turn that crosses a limit: 300 drops to 299 and 150 to 149. Starting at
// 299 crosses nothing, so the state stays 0, no text appears and the run goes on.
TEST_F(Daemons, HungerStatesAndTheirMessages) {
  struct Case {
    int food, is_terse, halluc;
    int state;
    const char *text;
  };
  const Case cases[] = {
      {300, 0, 0, 1, "You are starting to get hungry"},
      {300, 1, 0, 1, "Getting hungry"},
      {300, 0, 1, 1, "You are getting the munchies"},
      {300, 1, 1, 1, "Getting the munchies"},
      {150, 0, 0, 2, "You are starting to feel weak"},
      {150, 0, 1, 2, "The munchies are interfering with your motor capabilites"},
      {299, 0, 0, 0, ""},
  };
  for (const Case &c : cases) {
    q5test::reset_game_state();
    clear_message();
    food_left = c.food;
    terse = c.is_terse;
    if (c.halluc) set_flag(hero.c.flags, CF_HALLUCINATING);
    count = 5;
    running = true;
    digest_food(0);
    EXPECT_EQ(food_left, c.food - 1);
    EXPECT_EQ(hunger_state, c.state) << c.text;
    EXPECT_EQ(row(0), c.text);
    EXPECT_EQ(running, c.state == 0);  // a change of hunger stops a run
  }
}

TEST_F(Daemons, AmuletStopsFoodUse) {
  amulet = 1;
  food_left = 500;
  for (int i = 0; i < 10; i++) digest_food(0);
  EXPECT_EQ(food_left, 500);
}

TEST_F(Daemons, StarvingHeroFaintsNowAndThen) {
  food_left = 0;
  int faints = 0;
  for (int turn = 0; turn < 200; turn++) {
    clear_message();
    // Noted before the call, because digest_food may itself set no_command.
    bool awake = no_command == 0;
    digest_food(0);
    if (!awake) {  // a fainted hero does not faint again
      EXPECT_EQ(row(0), "");
      // No turn loop runs here, so the test counts the helpless turns down by itself.
      no_command--;
      continue;
    }
    if (no_command > 0) {
      faints++;
      EXPECT_GE(no_command, 4);
      EXPECT_LE(no_command, 11);
      EXPECT_EQ(hunger_state, 3);
      EXPECT_EQ(row(0), "You feel too weak from lack of food.  You faint");
    }
  }
  EXPECT_GT(faints, 5);
  // Food goes on falling by 1 in all 200 calls, fainted or not, and passes below zero.
  EXPECT_EQ(food_left, -200);
}

TEST_F(Daemons, WandererRollsEveryFourthTurnAndRestsAfterAWanderer) {
  register_daemon(try_spawn_wanderer, 0, PHASE_BEFORE);
  wander_between = 0;
  int rolls = 0;
  for (int turn = 1; turn <= 400; turn++) {
    // A changed seed shows that a random number was drawn, so the rolls can be seen without
    // looking into the routine.
    uint32_t before = seed;
    run_daemons(PHASE_BEFORE);
    if (seed != before) {
      rolls++;
      EXPECT_EQ(turn % 4, 0);
    }
    // Once a wanderer appears, the daemon gives up its slot to a fuse that will bring it back.
    if (timer_table[0].routine == start_wanderer_daemon) break;
  }
  ASSERT_EQ(timer_table[0].routine, start_wanderer_daemon) << "no wanderer in 400 turns";
  EXPECT_EQ(timer_table[0].phase, PHASE_BEFORE);
  EXPECT_GE(timer_table[0].turns, 67);
  EXPECT_LE(timer_table[0].turns, 73);
  // The daemon must be gone while the fuse burns; if both were in the table, wanderers could still
  // come during the rest.
  for (int i = 1; i < kTimerSlots; i++) EXPECT_EQ(timer_table[i].phase, PHASE_FREE);
  // When the fuse runs out the daemon is back.
  int turns = timer_table[0].turns;
  for (int i = 0; i < turns; i++) run_fuses(PHASE_BEFORE);
  EXPECT_EQ(timer_table[0].routine, try_spawn_wanderer);
  EXPECT_EQ(timer_table[0].turns, -1);
}

// The codes must work in both directions. Code 0 stands for no routine and gives back nullptr, the
// same answer as for a code out of range.
TEST_F(Daemons, SaveCodes) {
  struct Case {
    TimedRoutine routine;
    int code;
  };
  const Case cases[] = {
      {nullptr, 0},
      {try_spawn_wanderer, 1},
      {regenerate_hp, 2},
      {digest_food, 3},
      {run_monster_turns, 4},
      {start_wanderer_daemon, 5},
      {end_haste, 6},
      {end_confusion, 7},
      {end_see_invisible, 8},
      {end_blindness, 9},
      {end_monster_detection, 10},
      {end_hallucination, 11},
      {redraw_hallucinations, 12},
      {end_levitation, 13},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(timer_routine_code(c.routine), c.code);
    EXPECT_EQ(timer_routine_for_code(c.code), c.routine);
  }
  // The cast supplies an address that is not in the list; the function is compared and never
  // called through it.
  EXPECT_EQ(timer_routine_code(reinterpret_cast<TimedRoutine>(&q5test::reset_game_state)), -1);
  for (int code : {-1, 14, 99, -5}) EXPECT_EQ(timer_routine_for_code(code), nullptr);
}

// A fuse's slot is free by the time its routine runs, so it may register
// itself again.
int slot_phase_seen = -1;
// Records what the slot looks like during the call, then registers itself for 2 turns. Slot 0 is
// free at that moment, so the new fuse lands there.
void look_at_own_slot(int) {
  slot_phase_seen = timer_table[0].phase;
  register_fuse(look_at_own_slot, 0, 2, PHASE_AFTER);
}

TEST_F(Daemons, FuseSlotIsFreeBeforeItsRoutineRuns) {
  register_fuse(look_at_own_slot, 0, 1, PHASE_AFTER);
  run_fuses(PHASE_BEFORE);
  // The fuse belongs to the other phase, so this run neither counts it down nor fires it.
  EXPECT_EQ(slot_phase_seen, -1);
  run_fuses(PHASE_AFTER);
  EXPECT_EQ(slot_phase_seen, PHASE_FREE);
  EXPECT_EQ(timer_table[0].routine, look_at_own_slot);
  // Still 2: the new fuse is not counted down in the run that created it.
  EXPECT_EQ(timer_table[0].turns, 2);
}

int daemon_runs;
void count_daemon(int) { daemon_runs++; }

TEST_F(Daemons, DaemonRunsEachTurnOfItsPhaseAndTheTableNeverOverflows) {
  daemon_runs = 0;
  ASSERT_TRUE(register_daemon(count_daemon, 0, PHASE_BEFORE));
  // One daemon and kTimerSlots - 1 fuses fill the table. Further requests return false and must
  // leave the existing slots as they are.
  for (int i = 1; i < kTimerSlots; i++) ASSERT_TRUE(register_fuse(end_haste, 0, 50, PHASE_AFTER));
  EXPECT_FALSE(register_fuse(end_levitation, 0, 5, PHASE_AFTER));
  EXPECT_FALSE(register_daemon(count_daemon, 0, PHASE_AFTER));
  for (const TimerSlot &slot : timer_table) EXPECT_NE(slot.routine, end_levitation);
  for (int turn = 0; turn < 5; turn++) {
    run_daemons(PHASE_BEFORE);
    run_daemons(PHASE_AFTER);
  }
  // Both phases ran for five turns, but the daemon belongs to one of them, so the count is 5 and
  // not 10.
  EXPECT_EQ(daemon_runs, 5);
}

// No fuse is registered here, so the end routines must also work when called directly.
// Hallucination changes the wording but not the flag that is cleared.
TEST_F(Daemons, EndsOfTimedStates) {
  struct Case {
    TimedRoutine routine;
    uint32_t flag;
    int halluc;
    const char *text;
  };
  const Case cases[] = {
      {end_haste, CF_HASTED, 0, "You feel yourself slowing down"},
      {end_confusion, CF_CONFUSED, 0, "You feel less confused now"},
      {end_confusion, CF_CONFUSED, 1, "You feel less trippy now"},
      {end_levitation, CF_LEVITATING, 0, "You float gently to the ground"},
      {end_levitation, CF_LEVITATING, 1, "Bummer!  You've hit the ground"},
      {end_blindness, CF_BLIND, 0, "The veil of darkness lifts"},
      {end_blindness, CF_BLIND, 1, "Far out!  Everything is all cosmic again"},
      {end_hallucination, CF_HALLUCINATING, 1, "Everything looks SO boring now."},
      {end_see_invisible, CF_SEE_INVISIBLE, 0, ""},
  };
  for (const Case &c : cases) {
    q5test::reset_game_state();
    clear_message();
    hero.c.flags = c.flag | (c.halluc ? CF_HALLUCINATING : 0);
    c.routine(0);
    EXPECT_FALSE(has_flag(hero.c.flags, c.flag)) << c.text;
    EXPECT_EQ(row(0), c.text);
  }
}

// A cure may come before the fuse runs out. The routine then removes its own fuse, and a call on a
// hero who can see prints nothing.
TEST_F(Daemons, CuredBlindnessCancelsItsFuse) {
  set_flag(hero.c.flags, CF_BLIND);
  register_fuse(end_blindness, 0, 30, PHASE_AFTER);
  end_blindness(0);
  EXPECT_EQ(timer_table[0].phase, PHASE_FREE);
  clear_message();
  end_blindness(0);  // not blind any more: nothing happens
  EXPECT_EQ(row(0), "");
}

TEST_F(Daemons, HallucinationEndStopsItsDaemon) {
  set_flag(hero.c.flags, CF_HALLUCINATING);
  register_daemon(redraw_hallucinations, 0, PHASE_BEFORE);
  register_fuse(end_hallucination, 0, 1, PHASE_AFTER);
  run_fuses(PHASE_AFTER);
  // The fuse's slot is freed by firing, the daemon's by the routine the fuse ran. Otherwise the
  // redrawing would go on after the hallucination ended.
  for (const TimerSlot &slot : timer_table) EXPECT_EQ(slot.phase, PHASE_FREE);
  EXPECT_FALSE(has_flag(hero.c.flags, CF_HALLUCINATING));
}

}  // namespace
