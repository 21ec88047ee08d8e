// Fuse registration and the running of both tables on the turn tick.
#include <daemons.h>
#include <misc_magic.h>
#include <timers.h>

TimerSlot daemon_table[kDaemonSlots];
int32_t daemon_count = 0;
TimerSlot fuse_table[kFuseSlots];
int32_t fuse_count = 0;

// The fuses whose slot keeps an integer in place of a pointer.
static bool is_integer_fuse(TimerRoutine routine) {
  return routine == regain_lost_strength || routine == change_hero_class;
}

void register_fuse(TimerRoutine routine, void *argument, int32_t turns, int32_t phase) {
  for (TimerSlot &slot : fuse_table) {
    if (slot.phase != kPhaseFree) continue;
    slot.phase = phase;
    slot.routine = routine;
    slot.argument = argument;
    if (is_integer_fuse(routine)) {
      int32_t value = argument != nullptr ? *static_cast<int32_t *>(argument) : 0;
      slot.argument = reinterpret_cast<void *>(static_cast<intptr_t>(value));
    }
    slot.turns = turns;
    fuse_count++;
    return;
  }
}

void extend_fuse(TimerRoutine routine, int32_t turns) {
  TimerSlot *slot = locate_fuse_slot(routine);
  if (slot != nullptr) slot->turns += turns;
}

void run_fuses(int32_t phase) {
  for (TimerSlot &slot : fuse_table) {
    if (slot.phase != phase || slot.turns <= 0) continue;
    if (--slot.turns != 0) continue;
    // The slot is free before the call, so a fuse that registers itself
    // again finds room, normally in this very slot.
    slot.phase = kPhaseFree;
    TimerRoutine routine = slot.routine;
    void *argument = slot.argument;
    if (routine != nullptr) routine(argument);
    fuse_count--;
  }
}

void run_daemons(int32_t phase) {
  for (TimerSlot &slot : daemon_table) {
    if (slot.phase == phase && slot.turns == -1 && slot.routine != nullptr)
      slot.routine(slot.argument);
  }
}

void clear_timers() {
  for (TimerSlot &slot : daemon_table) slot = TimerSlot{};
  for (TimerSlot &slot : fuse_table) slot = TimerSlot{};
  daemon_count = 0;
  fuse_count = 0;
}
