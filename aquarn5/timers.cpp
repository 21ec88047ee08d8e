// The timer tables, fuse registration, the daemon pass and a turn without an
// action of the hero.
#include <timers.h>
#include <turn_state.h>

TimerSlot daemon_table[kDaemonSlots] = {};
int32_t daemon_count = 0;
TimerSlot fuse_table[kFuseSlots] = {};
int32_t fuse_count = 0;

TimerSlot *register_fuse(TimerRoutine routine, void *argument, int32_t turns, int32_t phase) {
  for (TimerSlot &slot : fuse_table) {
    if (slot.phase == kPhaseFree) {
      slot = TimerSlot{phase, routine, argument, turns};
      fuse_count++;
      return &slot;
    }
  }
  return nullptr;
}

void run_daemons(int32_t phase) {
  for (TimerSlot &slot : daemon_table) {
    if (slot.phase == phase && slot.turns == -1 && slot.routine != nullptr)
      slot.routine(slot.argument);
  }
}

void run_fuses(int32_t phase) {
  for (TimerSlot &slot : fuse_table) {
    if (slot.phase != phase || slot.turns <= 0) continue;
    if (--slot.turns != 0) continue;
    // The slot is free before the routine runs, so the routine may register
    // itself again (normally into this very slot).
    slot.phase = kPhaseFree;
    TimerRoutine routine = slot.routine;
    if (routine != nullptr) routine(slot.argument);
    fuse_count--;
  }
}

void pass_idle_turn() {
  if (in_overload_check) return;
  run_daemons(kPhaseBefore);
  run_fuses(kPhaseBefore);
  run_daemons(kPhaseAfter);
  run_fuses(kPhaseAfter);
}
