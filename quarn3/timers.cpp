// The table of timer slots shared by daemons and fuses.
#include <messages.h>
#include <records.h>
#include <timers.h>

static TimerSlot *free_slot() {
  for (TimerSlot &slot : timer_slots)
    if (slot.phase == PHASE_FREE) return &slot;
  if (wizard_mode) show_message("Ran out of fuse slots");
  return nullptr;
}

void register_daemon(void (*routine)(int), int, int phase) {
  register_fuse(routine, 0, kDaemonTurns, phase);
}

void register_fuse(void (*routine)(int), int, int turns, int phase) {
  TimerSlot *slot = free_slot();
  if (slot == nullptr) return;
  // The argument is always stored as 0.
  *slot = TimerSlot{phase, routine, 0, turns};
}

TimerSlot *find_fuse_slot(void (*routine)(int)) {
  for (TimerSlot &slot : timer_slots)
    if (slot.phase != PHASE_FREE && slot.routine == routine) return &slot;
  return nullptr;
}

void cancel_fuse(void (*routine)(int)) {
  if (TimerSlot *slot = find_fuse_slot(routine)) *slot = TimerSlot{};
}

void run_daemons(int phase) {
  for (TimerSlot &slot : timer_slots)
    if (slot.phase == phase && slot.turns == kDaemonTurns) slot.routine(slot.arg);
}

void run_fuses(int phase) {
  for (TimerSlot &slot : timer_slots) {
    if (slot.phase != phase || slot.turns <= 0) continue;
    if (--slot.turns > 0) continue;
    // Freed before it fires, so the routine may register itself again.
    void (*routine)(int) = slot.routine;
    int arg = slot.arg;
    slot = TimerSlot{};
    routine(arg);
  }
}
