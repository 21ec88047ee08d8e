// The timer table: daemons run every turn of their phase, fuses count their
// turns down and run once.
#pragma once

#include <records.h>

// Runs every daemon of `phase` with its argument.
void run_daemons(int phase);
// Counts the fuses of `phase` down; a fuse whose turns run out runs.
void run_fuses(int phase);
// A turn without an action of the hero: both phases.
void pass_idle_turn();

// Takes a free slot for a daemon; false when the table is full.
bool register_daemon(TimedRoutine routine, int argument, int phase);
// Takes a free slot for a fuse of `turns` turns; false when the table is full.
bool register_fuse(TimedRoutine routine, int argument, int turns, int phase);
