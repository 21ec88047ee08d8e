// Fuses and daemons: this game's fuse registration and the running of both
// tables (their layout and the daemon registration are the advanced games'
// shared ones).
#pragma once

#include <advanced/timers.h>

#include <cstdint>

// Takes the first free fuse slot and gives it (its turns may be added to); a
// full table drops the registration and gives null.
TimerSlot *register_fuse(TimerRoutine routine, void *argument, int32_t turns, int32_t phase);
// Calls every daemon of a phase, in slot order.
void run_daemons(int32_t phase);
// Counts the fuses of a phase down and fires those that run out.
void run_fuses(int32_t phase);
