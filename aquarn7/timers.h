// Fuses and daemons on the turn tick: this game's fuse registration and the
// running of both tables (their layout and the daemon registration are the
// advanced games' shared ones). The integer fuses get a signed 32-bit value
// as their argument (read it with timer_integer).
#pragma once

#include <advanced/timers.h>

#include <cstdint>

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
