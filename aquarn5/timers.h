// Fuses and daemons: this game's fuse registration, the running of both
// tables and a turn that passes without the hero (the tables' layout and the
// daemon registration are the advanced games' shared ones).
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
// One turn passes without an action of the hero.
void pass_idle_turn();
