// The timer table: daemons and fuses, registered, run and cancelled.
#include <timers.h>

// Holds timed routines in a fixed table and runs them by phase. The turns field tells the two
// kinds apart: -1 marks a daemon, which stays until cancelled, and a positive number a fuse still
// counting down.
TimerSlot timer_table[kTimerSlots];

void run_daemons(int phase) {
  for (TimerSlot &slot : timer_table) {
    if (slot.phase == phase && slot.turns == -1 && slot.routine != nullptr)
      slot.routine(slot.argument);
  }
}

void run_fuses(int phase) {
  for (TimerSlot &slot : timer_table) {
    // This test also passes over daemons, whose turns are -1.
    if (slot.phase != phase || slot.turns <= 0) continue;
    if (--slot.turns > 0) continue;
    TimedRoutine routine = slot.routine;
    int argument = slot.argument;
    // The slot is freed before the call so the routine can register itself again, even here. A
    // fuse it puts in a later slot of this phase is already counted down in this same pass.
    slot.phase = PHASE_FREE;
    if (routine != nullptr) routine(argument);
  }
}

static TimerSlot *find_free_slot() {
  for (TimerSlot &slot : timer_table)
    if (slot.phase == PHASE_FREE) return &slot;
  return nullptr;
}

bool register_daemon(TimedRoutine routine, int, int phase) {
  return register_fuse(routine, 0, -1, phase);
}

bool register_fuse(TimedRoutine routine, int argument, int turns, int phase) {
  TimerSlot *slot = find_free_slot();
  if (slot == nullptr) return false;
  *slot = TimerSlot{phase, routine, argument, turns};
  return true;
}

static TimerSlot *find_busy_slot(TimedRoutine routine) {
  for (TimerSlot &slot : timer_table)
    if (slot.phase != PHASE_FREE && slot.routine == routine) return &slot;
  return nullptr;
}

void cancel_fuse(TimedRoutine routine) {
  TimerSlot *slot = find_busy_slot(routine);
  if (slot != nullptr) *slot = TimerSlot{};
}

void extend_fuse(TimedRoutine routine, int turns) {
  TimerSlot *slot = find_busy_slot(routine);
  if (slot != nullptr) slot->turns += turns;
}
