// Fuses and daemons: routines called on the turn tick, a daemon every turn of
// its phase, a fuse once when its turns run out. Every game that compiles
// timers_shared.cpp has a header of this name with the same declarations.
#pragma once

#include <cstdint>

// A timed routine. Its argument is a pointer (a creature, an item) or empty;
// the integer fuses get a signed 32-bit value (read it with timer_integer).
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

// Takes the first free fuse slot; a full table drops the registration. For
// the integer fuses `argument` is the address of the integer, whose value the
// slot keeps.
void register_fuse(TimerRoutine routine, void *argument, int32_t turns, int32_t phase);
// Adds `turns` (possibly negative) to the first used fuse slot of the routine.
void extend_fuse(TimerRoutine routine, int32_t turns);
// Counts the fuses of a phase down and fires those that run out.
void run_fuses(int32_t phase);
// Calls every daemon of a phase, in slot order.
void run_daemons(int32_t phase);
// Empties both tables (a new game).
void clear_timers();

// The value an integer fuse was registered with.
inline int32_t timer_integer(void *argument) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(argument));
}
