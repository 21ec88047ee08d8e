// The tables of timed routines: a daemon runs on every turn tick of its
// phase, a fuse once when its turns run out. Each game defines the tables and
// runs them; registering a daemon and finding or ending a timer are shared.
#pragma once

#include <cstdint>

// A timed routine. Its argument is a pointer (a creature, an item) or empty.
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
// Empties the first daemon slot holding the routine.
void stop_daemon(TimerRoutine routine);
// Empties the first used fuse slot holding the routine.
void cancel_fuse(TimerRoutine routine);
// The first used fuse slot holding the routine, or null.
TimerSlot *locate_fuse_slot(TimerRoutine routine);
