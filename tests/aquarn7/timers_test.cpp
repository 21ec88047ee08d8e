// The fuse and daemon tables.
#include <daemons.h>
#include <gtest/gtest.h>
#include <timers.h>

namespace {

// Checks the fuse and daemon tables by registering small routines, running a phase by hand and
// reading what the routines left behind. A routine gets only a void pointer, so its findings come
// back through these globals, which tests read together with the tables and their counts. The
// fixture empties the tables and resets the globals before each test, so slot numbers always count
// from an empty table.
int fired = 0;
void *fired_with = nullptr;
bool slot_was_free = false;

void count_fire(void *argument) {
  fired++;
  fired_with = argument;
}

void check_own_slot(void *) {
  fired++;
  // Evaluated while the fuse is firing, so it records the table as the routine itself sees it.
  // Slot 0 is the right one to look at because the test registers this fuse into an empty table.
  slot_was_free = locate_fuse_slot(check_own_slot) == nullptr && fuse_table[0].phase == kPhaseFree;
}

void register_again(void *) {
  fired++;
  // Calls one and two register the next fuse and the third does not, so the chain ends with an
  // empty table.
  if (fired < 3) register_fuse(register_again, nullptr, 1, kPhaseAfter);
}

void other_routine(void *) {}

struct Timers : ::testing::Test {
  void SetUp() override {
    clear_timers();
    fired = 0;
    fired_with = nullptr;
    slot_was_free = false;
  }
  void TearDown() override { clear_timers(); }
};

TEST_F(Timers, AFuseOfOneTurnFiresOnceOnTheNextRunOfItsPhase) {
  int marker = 0;
  register_fuse(count_fire, &marker, 1, kPhaseAfter);
  run_fuses(kPhaseBefore);
  EXPECT_EQ(fired, 0);
  run_fuses(kPhaseAfter);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(fired_with, &marker);
  EXPECT_EQ(fuse_count, 0);
  run_fuses(kPhaseAfter);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers, AFuseOfNoTurnsNeverFiresAndKeepsItsSlot) {
  register_fuse(count_fire, nullptr, 0, kPhaseAfter);
  for (int i = 0; i < 5; i++) run_fuses(kPhaseAfter);
  EXPECT_EQ(fired, 0);
  EXPECT_NE(locate_fuse_slot(count_fire), nullptr);
  cancel_fuse(count_fire);
  EXPECT_EQ(locate_fuse_slot(count_fire), nullptr);
  EXPECT_EQ(fuse_count, 0);
}

TEST_F(Timers, TheSlotIsFreeBeforeItsFuseFires) {
  register_fuse(check_own_slot, nullptr, 1, kPhaseAfter);
  run_fuses(kPhaseAfter);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(slot_was_free);
}

TEST_F(Timers, AFuseThatRegistersItselfAgainKeepsTheCountRight) {
  register_fuse(register_again, nullptr, 1, kPhaseAfter);
  run_fuses(kPhaseAfter);
  // The new fuse goes into slot 0, which has just been freed, yet it must wait for the next run: a
  // count of 2 here would mean it fired in the run that registered it.
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(fuse_count, 1);
  EXPECT_EQ(locate_fuse_slot(register_again), &fuse_table[0]);
  run_fuses(kPhaseAfter);
  run_fuses(kPhaseAfter);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(fuse_count, 0);
}

TEST_F(Timers, FullTablesDropRegistrations) {
  // The same routine may fill many slots, since registering it again does not replace the earlier
  // fuse.
  for (int i = 0; i < kFuseSlots; i++) register_fuse(other_routine, nullptr, 5, kPhaseAfter);
  register_fuse(count_fire, nullptr, 1, kPhaseAfter);  // the 21st
  EXPECT_EQ(fuse_count, kFuseSlots);
  EXPECT_EQ(locate_fuse_slot(count_fire), nullptr);

  for (int i = 0; i < kDaemonSlots; i++) register_daemon(other_routine, nullptr, kPhaseAfter);
  register_daemon(count_fire, nullptr, kPhaseAfter);  // the 11th
  EXPECT_EQ(daemon_count, kDaemonSlots);
  run_daemons(kPhaseAfter);
  EXPECT_EQ(fired, 0);
}

TEST_F(Timers, ExtendingChangesTheFirstFuseAndNothingWithoutOne) {
  extend_fuse(count_fire, 5);
  EXPECT_EQ(fuse_count, 0);
  register_fuse(count_fire, nullptr, 3, kPhaseAfter);
  register_fuse(count_fire, nullptr, 3, kPhaseAfter);
  extend_fuse(count_fire, -3);  // the lower slot: it never fires now
  EXPECT_EQ(fuse_table[0].turns, 0);
  EXPECT_EQ(fuse_table[1].turns, 3);
  // The fuse in slot 1 fires on the third run, while slot 0 stays at 3 - 3 = 0 turns, so four runs
  // give one call.
  for (int i = 0; i < 4; i++) run_fuses(kPhaseAfter);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers, AnIntegerFuseKeepsTheValueNotTheAddress) {
  int32_t amount = 3;
  register_fuse(regain_lost_strength, &amount, 4, kPhaseAfter);
  // A slot that held the address would read 99 from here on.
  amount = 99;
  TimerSlot *slot = locate_fuse_slot(regain_lost_strength);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(timer_integer(slot->argument), 3);
}

TEST_F(Timers, DaemonsRunEveryTurnOfTheirPhaseUntilStopped) {
  register_daemon(count_fire, nullptr, kPhaseBefore);
  register_daemon(other_routine, nullptr, kPhaseAfter);
  run_daemons(kPhaseAfter);
  EXPECT_EQ(fired, 0);
  run_daemons(kPhaseBefore);
  run_daemons(kPhaseBefore);
  EXPECT_EQ(fired, 2);
  stop_daemon(count_fire);
  EXPECT_EQ(daemon_count, 1);
  run_daemons(kPhaseBefore);
  EXPECT_EQ(fired, 2);
  stop_daemon(count_fire);  // none left: nothing changes
  EXPECT_EQ(daemon_count, 1);
}

TEST_F(Timers, RemovalsTakeTheLowerSlotFirst) {
  register_daemon(count_fire, nullptr, kPhaseAfter);
  register_daemon(count_fire, nullptr, kPhaseBefore);
  stop_daemon(count_fire);
  // Both daemons share a routine, so their phases tell which one was removed.
  EXPECT_EQ(daemon_table[0].phase, kPhaseFree);
  EXPECT_EQ(daemon_table[1].phase, kPhaseBefore);
  register_daemon(other_routine, nullptr, kPhaseAfter);  // reuses slot 0
  EXPECT_EQ(daemon_table[0].routine, other_routine);
}

}  // namespace
