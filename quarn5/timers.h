// The timer table of daemons (run every turn of their phase) and fuses
// (count turns down and run once); the timed routines are in daemons.h.
//
// The classic games' idle turn (classic/idle_turn) relies on this header
// declaring PHASE_BEFORE, PHASE_AFTER, run_daemons and run_fuses.
#pragma once

#include <records.h>

extern TimerSlot timer_table[kTimerSlots];

// Runs every daemon of `phase`, in slot order.
void run_daemons(int phase);
// Counts every fuse of `phase` down by one, in slot order; a fuse that
// reaches 0 frees its slot and then runs.
void run_fuses(int phase);

// Takes the first free slot for a daemon (argument 0); false when the table is full.
bool register_daemon(TimedRoutine routine, int unused, int phase);
// Takes the first free slot for a fuse of `turns` turns; false when the table is full.
bool register_fuse(TimedRoutine routine, int argument, int turns, int phase);
// Frees the first busy slot holding `routine`.
void cancel_fuse(TimedRoutine routine);
// Adds `turns` to the first busy slot holding `routine`.
void extend_fuse(TimedRoutine routine, int turns);
