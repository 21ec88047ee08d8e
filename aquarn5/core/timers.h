// Fuses and daemons: routines called each turn of their phase (a daemon) or
// once when their turns run out (a fuse). The shared registration routines
// work on these tables.
#pragma once

#include <cstdint>

using TimerRoutine = void (*)(void *argument);

constexpr int32_t kPhaseFree = 0;
constexpr int32_t kPhaseBefore = 1;
constexpr int32_t kPhaseAfter = 2;

struct TimerSlot {
  int32_t phase;  // kPhaseFree, kPhaseBefore or kPhaseAfter
  TimerRoutine routine;
  void *argument;
  int32_t turns;  // turns left for a fuse, -1 for a daemon
};

constexpr int kDaemonSlots = 10;
constexpr int kFuseSlots = 20;

extern TimerSlot daemon_table[kDaemonSlots];
extern int32_t daemon_count;
extern TimerSlot fuse_table[kFuseSlots];
extern int32_t fuse_count;

// Takes the first free daemon slot; a full table drops the registration.
void register_daemon(TimerRoutine routine, void *argument, int32_t phase);
void stop_daemon(TimerRoutine routine);
void cancel_fuse(TimerRoutine routine);
TimerSlot *locate_fuse_slot(TimerRoutine routine);
// Takes the first free fuse slot and gives it (its turns may be added to); a
// full table drops the registration and gives null.
TimerSlot *register_fuse(TimerRoutine routine, void *argument, int32_t turns, int32_t phase);
// Calls every daemon of a phase, in slot order.
void run_daemons(int32_t phase);
// Counts the fuses of a phase down and fires those that run out.
void run_fuses(int32_t phase);
