// The timer table of daemons and fuses.
#include <timers.h>
#include <world.h>

// Daemons and fuses share one table, told apart by turns_left: kDaemonTurns marks a daemon, a
// positive count a fuse. Registration does not look for duplicates, and cancelling clears one
// matching slot per call.
bool register_fuse(TimedRoutine routine, int argument, int turns, int phase) {
  for (TimerSlot &slot : timer_slots) {
    if (slot.phase != PHASE_FREE) continue;
    slot = TimerSlot{phase, routine, argument, turns};
    return true;
  }
  return false;
}

bool register_daemon(TimedRoutine routine, int argument, int phase) {
  return register_fuse(routine, argument, kDaemonTurns, phase);
}

TimerSlot *find_timer_slot(TimedRoutine routine) {
  for (TimerSlot &slot : timer_slots)
    if (slot.phase != PHASE_FREE && slot.routine == routine) return &slot;
  return nullptr;
}

void cancel_fuse(TimedRoutine routine) {
  if (TimerSlot *slot = find_timer_slot(routine)) *slot = TimerSlot{};
}

void run_daemons(int phase) {
  for (TimerSlot &slot : timer_slots)
    if (slot.phase == phase && slot.turns_left == kDaemonTurns && slot.routine != nullptr)
      slot.routine(slot.argument);
}

void run_fuses(int phase) {
  for (TimerSlot &slot : timer_slots) {
    // The test for zero or less also passes over daemons, whose count is -1.
    if (slot.phase != phase || slot.turns_left <= 0) continue;
    // A fuse set to 3 goes to 2, then 1, and runs on the third pass.
    if (--slot.turns_left != 0) continue;
    // The slot is free before the routine runs, so the routine may reuse it.
    TimedRoutine routine = slot.routine;
    int argument = slot.argument;
    slot = TimerSlot{};
    // A fuse of this phase that the routine puts in a later slot is counted down in this same
    // pass.
    if (routine != nullptr) routine(argument);
  }
}
