// The turn loop: counts, prefixes, time, the turn tick and the key table.
#include <gtest/gtest.h>
#include <monster_turns.h>
#include <signals.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game_screen.h"

namespace {

std::vector<int> dispatched;         // every command, in order
std::vector<int16_t> action_before;  // the hero's action as each began

void record(int c) {
  dispatched.push_back(c);
  action_before.push_back(hero.action);
}

struct TurnLoop : ::testing::Test {
  GameScreen screen;
  TurnLoopState state;
  void SetUp() override {
    dispatched.clear();
    action_before.clear();
    state.on_dispatch = record;
  }
  // Runs passes until `sentinel` has been dispatched (the keys end with it),
  // at most `limit` passes; returns the passes run.
  int run_until(int sentinel, int limit = 20000) {
    for (int pass = 1; pass <= limit; pass++) {
      run_turn_pass(state);
      if (!dispatched.empty() && dispatched.back() == sentinel) return pass;
    }
    ADD_FAILURE() << "the sentinel never ran";
    return limit;
  }
  int count_of(int c, int16_t before) const {
    int n = 0;
    for (size_t i = 0; i < dispatched.size(); i++)
      n += dispatched[i] == c && action_before[i] == before;
    return n;
  }
};

struct CountCase {
  std::string keys;
  int command;
  int16_t action_before;  // the phase counted: the first, with no action pending
  int expected;
};

// Each case ends with "h", a step that takes time, to end the test.
TEST_F(TurnLoop, CountPrefixRepeatsOnlyRepeatableCommands) {
  const CountCase cases[] = {
      {"12sh", 's', kActionNone, 12},
      {"300.h", '.', kActionNone, 255},
      {"5ih", 'i', kActionNone, 1},
  };
  for (const CountCase &c : cases) {
    SCOPED_TRACE(c.keys);
    dispatched.clear();
    action_before.clear();
    hero.pos = GridPos{40, 10};
    GameScreen::keys(c.keys);
    run_until('h');
    EXPECT_EQ(count_of(c.command, c.action_before), c.expected);
    EXPECT_EQ(repeat_count, 0);
  }
}

TEST_F(TurnLoop, ASearchTakesFiveMovementsAndThenItsSecondPhase) {
  GameScreen::keys("s");
  run_turn_pass(state);
  EXPECT_EQ(hero.action, 's');
  EXPECT_EQ(hero.delay, 5 * 6);
  GameScreen::keys("h");
  run_until('h');
  ASSERT_EQ(dispatched.size(), 3u);
  EXPECT_EQ(action_before[1], 's');  // the second phase ran before the next key
  EXPECT_EQ(hero.action, 'h');       // a step has two phases of its own
}

// Each message is taken as read, so no "-- More --" waits for a key.
void record_and_clear(int c) {
  record(c);
  msg_col = 0;
}

TEST_F(TurnLoop, CommandsThatTakeNoTimeDoNotAdvanceTheTick) {
  // The help, the naming of a character and the look at a square read
  // their own keys.
  GameScreen::keys("i?s v/@=\r\x12\x0cxh");
  state.on_dispatch = record_and_clear;
  int32_t tick = state.tick;
  run_turn_pass(state);
  EXPECT_EQ(dispatched, (std::vector<int>{'i', '?', ' ', 'v', '/', '=', 18, 12, 'x', 'h'}));
  EXPECT_EQ(state.tick, tick + 1);
  EXPECT_EQ(turn_counter, 0);
}

TEST_F(TurnLoop, ForwardPrefixRunsWithFightMode) {
  GameScreen::keys("fh");
  run_turn_pass(state);
  EXPECT_EQ(dispatched, (std::vector<int>{'H', 'h'}));
  EXPECT_TRUE(fight_mode);
  EXPECT_TRUE(run_mode);
  EXPECT_TRUE(running);
  EXPECT_EQ(run_dir, 'h');
}

TEST_F(TurnLoop, ForwardPrefixWithAnotherKeyRunsThatCommand) {
  GameScreen::keys("fih");
  run_turn_pass(state);
  EXPECT_EQ(dispatched, (std::vector<int>{'i', 'h'}));
  EXPECT_FALSE(running);
}

TEST_F(TurnLoop, ControlCAndNulAskToQuitAndCountAsEscape) {
  // The quit question is answered "n" each time.
  GameScreen::keys(std::string("\x03n\n\0n\n5\x03n\nh", 12));
  run_until('h');
  EXPECT_EQ(dispatched, (std::vector<int>{27, 27, 27, 'h'}));
  EXPECT_EQ(repeat_count, 0);
}

TEST_F(TurnLoop, IllegalKeysAreShownPrintably) {
  GameScreen::keys("\x01h");
  run_turn_pass(state);
  EXPECT_STREQ(last_message, "Illegal command '^A'.");
}

TEST_F(TurnLoop, AnUnknownPendingActionIsDroppedNotRepeated) {
  hero.action = 77;  // no handler knows it
  GameScreen::keys(" h");
  run_until('h');
  EXPECT_EQ(dispatched, (std::vector<int>{77, ' ', 'h'}));
}

int after_fires = 0;
void count_after(void *) { after_fires++; }

TEST_F(TurnLoop, TheTurnTickRunsTheAfterPhaseAndCountsTheTurn) {
  after_fires = 0;
  register_fuse(count_after, nullptr, 1, kPhaseAfter);
  for (int pass = 1; pass <= 10; pass++) {
    GameScreen::keys(".");
    run_turn_pass(state);
    if (pass < 10) {
      EXPECT_EQ(after_fires, 0) << pass;
    }
  }
  EXPECT_EQ(after_fires, 1);
  EXPECT_EQ(turn_counter, 1);
  EXPECT_EQ(state.tick, 1);
}

TEST_F(TurnLoop, NightFallsOutdoorsAtTurn400) {
  level_type = LEVEL_OUTDOOR;
  in_daylight = true;
  turn_counter = 399;
  state.tick = 10;
  GameScreen::keys("h");
  run_turn_pass(state);
  EXPECT_EQ(turn_counter, 400);
  EXPECT_FALSE(in_daylight);
  EXPECT_STREQ(last_message, "The sun sinks below the horizon");
  in_daylight = true;
}

TEST_F(TurnLoop, TheDiscardListIsFreedAtTheEndOfThePass) {
  int32_t before = alloc_count;
  ListNode *node = new_list_node(sizeof(CreatureRec));
  static_cast<CreatureRec *>(node->data)->given_name = strdup("Fang");
  link_node_front(discard_list, node);
  GameScreen::keys("h");
  run_turn_pass(state);
  EXPECT_EQ(discard_list, nullptr);
  EXPECT_EQ(alloc_count, before);
}

// What the loop stands at on each command and each turn tick's daemon.
std::vector<std::string> loop_trace;
const TurnLoopState *traced_loop = nullptr;
void trace_loop(int what) {
  loop_trace.push_back(
      std::to_string(what) + " tick " + std::to_string(traced_loop->tick) + " delay " +
      std::to_string(hero.delay) + " action " + std::to_string(hero.action) + " monsters in " +
      std::to_string(traced_loop->monster_countdown) + " turn " + std::to_string(turn_counter));
}
void trace_turn_tick(void *) { trace_loop(0); }

// Plays `keys` (ending with "h") as the game's loop does when `skip` is set,
// else a pass at a time; returns the trace and where the view's cursor ends.
std::vector<std::string> play_traced(const std::string &keys, bool skip) {
  GameScreen screen;
  TurnLoopState state;
  traced_loop = &state;
  state.on_dispatch = trace_loop;
  loop_trace.clear();
  register_daemon(trace_turn_tick, nullptr, kPhaseAfter);
  GameScreen::keys(keys);
  for (int pass = 0; pass < 5000 && state.last_command != 'h'; pass++) {
    if (skip) skip_quiet_ticks(state);
    run_turn_pass(state);
  }
  loop_trace.push_back("cursor " + std::to_string(getcury(view_window)) + "," +
                       std::to_string(getcurx(view_window)));
  return loop_trace;
}

TEST(TurnLoopQuietTicks, SkippingThemLeavesEveryCommandAndTurnTickWhereThePassesWould) {
  for (const char *keys : {"sh", "12sh", "5.h", "s.s.h", "3s9.h", "20sh"}) {
    SCOPED_TRACE(keys);
    const std::vector<std::string> passes = play_traced(keys, false);
    const std::vector<std::string> skipped = play_traced(keys, true);
    EXPECT_EQ(skipped, passes);
    EXPECT_GT(passes.size(), 3u);
  }
}

TEST(TurnLoopQuietTicks, NoneAreSkippedWhileTheHeroOrTheMonstersAreDue) {
  GameScreen screen;
  TurnLoopState state;
  ListNode *monster = new_list_node(sizeof(CreatureRec));  // asleep: its turns do nothing
  link_node_front(monster_list, monster);
  hero.action = 's';
  hero.delay = 30;
  state.tick = 3;
  state.monster_countdown = 40;
  EXPECT_EQ(skip_quiet_ticks(state), 7);  // up to the turn tick
  EXPECT_EQ(state.tick, 10);
  EXPECT_EQ(hero.delay, 23);
  EXPECT_EQ(state.monster_countdown, 33);
  EXPECT_EQ(skip_quiet_ticks(state), 0);  // the turn tick itself runs
  state.tick = 1;
  state.monster_countdown = 3;
  EXPECT_EQ(skip_quiet_ticks(state), 2);  // the monsters' pass runs
  unlink_node(monster_list, monster);
  link_node_front(discard_list, monster);
  free_discard_list();
  EXPECT_EQ(skip_quiet_ticks(state), 7);  // with no monster, only their count starts again
  EXPECT_EQ(state.monster_wait, kLongestMonsterWait);
  EXPECT_EQ(state.monster_countdown, kLongestMonsterWait - 6);
  state.tick = 1;
  hero.delay = 2;
  EXPECT_EQ(skip_quiet_ticks(state), 1);  // the hero acts on the next pass
  hero.action = kActionNone;
  hero.delay = 1;
  state.tick = 1;
  EXPECT_EQ(skip_quiet_ticks(state), 0);  // he looks around and reads a key
}

TEST(TurnLoopDeath, AnInfestedHeroDiesOnTheTurnTick) {
  EXPECT_EXIT(
      {
        GameScreen screen;
        TurnLoopState state;
        set_flag(hero, CF_INFESTED);
        parasite_loss = 3;
        hero.stats.hp = 3;
        state.tick = 10;
        GameScreen::keys("h");
        run_turn_pass(state);
        exit(5);  // not reached
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TurnLoopInput, AReadThatKeepsFailingEndsTheGame) {
  // No keys at all: every read of the null terminal fails at once.
  EXPECT_EXIT(
      {
        GameScreen screen;
        TurnLoopState state;
        run_turn_pass(state);
        exit(5);  // not reached
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(TurnLoopInput, TerminationAndHangUpEndTheGameAtTheNextRead) {
  for (int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    EXPECT_EXIT(
        {
          GameScreen screen;
          install_signal_handlers();
          TurnLoopState state;
          raise(signal_number);  // only recorded
          GameScreen::keys("hhhh");
          run_turn_pass(state);
          exit(5);  // not reached
        },
        ::testing::ExitedWithCode(1), "");
  }
}

}  // namespace
