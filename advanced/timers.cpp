// Daemon registration and the fuse and daemon lookups.
#include <advanced/timers.h>

// Keeps daemons and fuses in two fixed tables, where a slot is taken unless its phase is
// kPhaseFree; with no free slot, registration changes nothing.
void register_daemon(TimerRoutine routine, void *argument, int32_t phase) {
  for (TimerSlot &slot : daemon_table) {
    if (slot.phase == kPhaseFree) {
      slot.phase = phase;
      slot.routine = routine;
      slot.argument = argument;
      slot.turns = -1;
      daemon_count++;
      return;
    }
  }
}

// Frees only the first match, so a routine registered twice keeps its second slot.
void stop_daemon(TimerRoutine routine) {
  for (TimerSlot &slot : daemon_table) {
    if (slot.phase != kPhaseFree && slot.routine == routine) {
      slot = TimerSlot{};
      daemon_count--;
      return;
    }
  }
}

// The pointer leads into fuse_table, so a caller can change the turns in place.
TimerSlot *locate_fuse_slot(TimerRoutine routine) {
  for (TimerSlot &slot : fuse_table) {
    if (slot.phase != kPhaseFree && slot.routine == routine) return &slot;
  }
  return nullptr;
}

void cancel_fuse(TimerRoutine routine) {
  TimerSlot *slot = locate_fuse_slot(routine);
  if (slot == nullptr) return;
  *slot = TimerSlot{};
  fuse_count--;
}
