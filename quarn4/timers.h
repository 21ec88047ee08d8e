// The timer table: daemons run every turn of their phase, fuses count their
// turns down and run once.
//
// The classic games' idle turn (classic/idle_turn) relies on this header
// declaring PHASE_BEFORE, PHASE_AFTER, run_daemons and run_fuses.
#pragma once

#include <records.h>

// Runs every daemon of `phase` with its argument, in slot order.
void run_daemons(int phase);
// Counts the fuses of `phase` down in slot order; a fuse whose turns run out
// frees its slot and then runs.
void run_fuses(int phase);

// Fills the first free slot; `turns` -1 makes a daemon. False (and nothing
// registered) when all slots are taken.
bool register_fuse(TimedRoutine routine, int argument, int turns, int phase);
// A daemon: a fuse slot with turns -1.
bool register_daemon(TimedRoutine routine, int argument, int phase);
// Frees the first slot in use that holds `routine`.
void cancel_fuse(TimedRoutine routine);
// The first slot in use that holds `routine`, or none.
TimerSlot *find_timer_slot(TimedRoutine routine);
