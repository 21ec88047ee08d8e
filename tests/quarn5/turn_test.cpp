/*
 * Queues keys, calls run_command_turn and checks how counts, haste, free commands, runs and
 * repeats decide how many keys one call reads and how much time passes. The fixture's daemon adds
 * one to turns_seen on each run of the AFTER timers, so that number stands for elapsed turns.
 * Other tests fill the timer table themselves to check the order of timers, the reuse of slots and
 * a full table. All of this state is global, so a test that makes several calls resets what it
 * compares.
 */
#include <command.h>
#include <lists.h>
#include <messages.h>
#include <options.h>
#include <timers.h>
#include <turn_state.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

// Counts the turns through a daemon of the AFTER phase.
int turns_seen;
void count_turn(int) { turns_seen++; }

class Turn : public q5test::Game {
 protected:
  // The daemon takes slot 0 of timer_table, so timers that a test adds start at slot 1.
  void SetUp() override {
    q5test::Game::SetUp();
    turns_seen = 0;
    register_daemon(count_turn, 0, PHASE_AFTER);
  }
};

// The first call reads "12s" and leaves 11 repeats. The loop's eleven calls read no key and bring
// turns_seen to 12 and count to 0. Only the next call reads "v", which takes no time, so "." has
// to end that turn.
TEST_F(Turn, CountRepeatsTheCommandOneTurnEach) {
  keys("12sv.");
  run_command_turn();
  EXPECT_EQ(count, 11);
  EXPECT_EQ(count_char, 's');
  EXPECT_EQ(count_typed, 1);
  for (int i = 1; i < 12; i++) run_command_turn();
  EXPECT_EQ(turns_seen, 12);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(row(0), "");  // "v" has not been read yet
  run_command_turn();
  EXPECT_EQ(row(0), "Version 5.4.5. (zelbik was here)");
}

TEST_F(Turn, CountIsCappedAt255) {
  keys("300s");
  run_command_turn();
  // 300 is cut to 255, and the first search uses one of them.
  EXPECT_EQ(count, 254);
}

TEST_F(Turn, KeyThatDoesNotKeepACountDropsIt) {
  keys("5i.");
  run_command_turn();  // "i" takes no time, so "." is the turn's action
  EXPECT_EQ(count, 0);
  EXPECT_EQ(turns_seen, 1);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Turn, CommandWithoutTimeGivesAnotherAction) {
  // Neither "v" nor the space costs a turn, so one call reads on to "s".
  keys("v s");
  run_command_turn();
  EXPECT_EQ(turns_seen, 1);
  EXPECT_TRUE(keys_used_up());
  EXPECT_EQ(last_command, 's');
}

TEST_F(Turn, HasteGivesTwoActionsButOneRunOfTimers) {
  set_flag(hero.c.flags, CF_HASTED);
  keys("ss");
  run_command_turn();
  EXPECT_EQ(turns_seen, 1);
  EXPECT_TRUE(keys_used_up());
}

TEST_F(Turn, RunKeyTakesNoTimeAndStepsInTheSameTurn) {
  keys("H");
  run_command_turn();
  EXPECT_EQ(turns_seen, 1);
  EXPECT_EQ(running, 1);
  EXPECT_EQ(run_char, 'h');
  // One step left of the starting column, 20.
  EXPECT_EQ(hero.c.pos.x, 19);
  run_command_turn();  // the run goes on without a key
  EXPECT_EQ(hero.c.pos.x, 18);
}

TEST_F(Turn, ControlDirectionRunsUntilAdjacent) {
  keys(std::string(1, static_cast<char>(ctrl_key('L'))));
  run_command_turn();
  EXPECT_EQ(running, 1);
  EXPECT_EQ(run_char, 'l');
  EXPECT_EQ(firstmove, 0);  // the first step of the run has been taken
  EXPECT_EQ(hero.c.pos.x, 21);
}

TEST_F(Turn, FightPrefixTargetsTheMonster) {
  EntityRec *monster = alloc_counted();
  monster->c.type = 'B';
  monster->c.pos = GridPos{19, 10};
  // The monster must be in both the list and its map cell; the two are undone below before it is
  // freed.
  push_front_node(&monster_list, monster);
  level_map[19][10].monster = monster;
  keys("fh");
  run_command_turn();
  EXPECT_TRUE(has_flag(monster->c.flags, CF_TARGET));
  EXPECT_EQ(run_char, 'h');
  EXPECT_EQ(max_hit, 0);
  EXPECT_EQ(turns_seen, 1);
  level_map[19][10].monster = nullptr;
  unlink_node(&monster_list, monster);
  free(monster);
}

TEST_F(Turn, FightTowardsNothingTakesNoTime) {
  struct Case {
    int terse;
    const char *message;
  } cases[] = {{0, "I see no monster there"}, {1, "no monster there"}};
  for (const Case &c : cases) {
    terse = c.terse;
    // The first case's message is still on the top line; this lets the second start afresh.
    message_pos = 0;
    turns_seen = 0;
    keys("fhs");  // the free "f" is followed by a second action
    run_command_turn();
    EXPECT_EQ(turns_seen, 1);
    EXPECT_EQ(to_death, 0);
    EXPECT_EQ(last_message, std::string(c.message)) << c.terse;
  }
}

TEST_F(Turn, RepeatBeforeAnyCommand) {
  // "a" has nothing to repeat, so "s" supplies the action that ends the turn.
  keys("as");
  run_command_turn();
  EXPECT_STREQ(last_message, "you haven't typed a command yet");
}

TEST_F(Turn, RepeatRunsTheLastCommandAgain) {
  keys("s");
  run_command_turn();
  keys("a");
  run_command_turn();
  EXPECT_EQ(turns_seen, 2);
  // The repeated command is remembered, not "a" itself, so "a" can be pressed again.
  EXPECT_EQ(last_command, 's');
}

TEST_F(Turn, IllegalKeyIsReportedAndNotKeptForRepeat) {
  keys("vx.");  // "." leaves the top line as it is
  run_command_turn();
  EXPECT_EQ(row(0), "Illegal command 'x'");
  // The screen shows a capital first letter, while last_message keeps the text as it was given.
  // The report of the illegal key has not replaced it.
  EXPECT_STREQ(last_message, "version 5.4.5. (zelbik was here)");
  message_pos = 0;
  keys(std::string(1, static_cast<char>(ctrl_key('A'))) + ".");
  run_command_turn();
  EXPECT_EQ(row(0), "Illegal command '^A'");
}

TEST_F(Turn, HeroUnableToActReadsNoKey) {
  no_command = 2;
  // No keys are queued: each call only counts no_command down, 2 to 1 to 0, and time still passes.
  run_command_turn();
  EXPECT_EQ(no_command, 1);
  run_command_turn();
  EXPECT_EQ(no_command, 0);
  EXPECT_EQ(row(0), "You can move again");
  EXPECT_EQ(turns_seen, 2);
}

// Records the order in which timers run against the hero's action.
std::vector<std::string> order;
void before_daemon(int) { order.push_back("before daemon"); }
// last_command shows where in the turn a fuse runs: it is 0 until the hero's key is read and 's'
// afterwards. A fuse run at the wrong time records a text that is not expected.
void before_fuse(int) { order.push_back(last_command == 0 ? "before fuse" : "late fuse"); }
void after_daemon(int) { order.push_back("after daemon"); }
void after_fuse(int) { order.push_back(last_command == 's' ? "after fuse" : "early fuse"); }

TEST_F(Turn, TimersRunAroundTheAction) {
  order.clear();
  // The timers are registered in exactly the reverse of the expected order, so the result comes
  // from phase and kind, not from the slot.
  register_fuse(after_fuse, 0, 1, PHASE_AFTER);
  register_daemon(after_daemon, 0, PHASE_AFTER);
  register_fuse(before_fuse, 0, 1, PHASE_BEFORE);
  register_daemon(before_daemon, 0, PHASE_BEFORE);
  keys("s");
  run_command_turn();
  std::vector<std::string> expected = {"before daemon", "before fuse", "after daemon",
                                       "after fuse"};
  EXPECT_EQ(order, expected);
}

// A fuse that registers itself again finds its own slot already free.
void rearming_fuse(int) { register_fuse(rearming_fuse, 0, 3, PHASE_AFTER); }

TEST_F(Turn, FuseFreesItsSlotBeforeItRuns) {
  register_fuse(rearming_fuse, 0, 1, PHASE_AFTER);
  run_fuses(PHASE_AFTER);
  // The fuse reaches 0 in slot 1, which is freed before the routine is called, so the new fuse of
  // 3 turns lands there again and slot 2 stays free.
  EXPECT_EQ(timer_table[1].routine, rearming_fuse);
  EXPECT_EQ(timer_table[1].turns, 3);
  EXPECT_EQ(timer_table[2].phase, PHASE_FREE);
}

TEST_F(Turn, SlotsWithBadTurnsNeverRun) {
  turns_seen = 0;
  // Three slots to be passed over: a turn number of -2, a fuse with 0 turns left, and a phase, 7,
  // that neither call asks for.
  timer_table[0].turns = -2;
  timer_table[1] = TimerSlot{PHASE_AFTER, count_turn, 0, 0};
  timer_table[2] = TimerSlot{7, count_turn, 0, -1};
  run_daemons(PHASE_AFTER);
  run_fuses(PHASE_AFTER);
  EXPECT_EQ(turns_seen, 0);
}

TEST_F(Turn, FullTableRefusesANewTimer) {
  // The fixture's daemon already holds slot 0, so filling the rest leaves no room for the fuse.
  for (int i = 1; i < kTimerSlots; i++) EXPECT_TRUE(register_daemon(count_turn, 0, PHASE_AFTER));
  EXPECT_FALSE(register_fuse(count_turn, 0, 5, PHASE_AFTER));
  // The slot is found by its routine, so a daemon's slot is freed too.
  cancel_fuse(count_turn);
  EXPECT_EQ(timer_table[0].phase, PHASE_FREE);
}

using TurnDeathTest = Turn;

// The call runs in a child process, so its exit with code 1 does not end the test program.
// GoogleTest runs suites whose names end in DeathTest before the others.
TEST_F(TurnDeathTest, MonsterFlagOnTheHeroEndsTheGame) {
  set_flag(hero.c.flags, CF_RUNNING);
  EXPECT_EXIT(run_command_turn(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
