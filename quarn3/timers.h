// Daemons (run every turn of their phase) and fuses (count down and fire
// once) in one table of slots. The classic games' idle turn
// (classic/idle_turn) relies on this header declaring PHASE_BEFORE,
// PHASE_AFTER, run_daemons and run_fuses.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int32_t PHASE_FREE = 0;
constexpr int32_t PHASE_BEFORE = 1;
constexpr int32_t PHASE_AFTER = 2;
constexpr int32_t kDaemonTurns = -1;

// Takes the first free slot; a full table registers nothing.
void register_daemon(void (*routine)(int), int arg, int phase);
void register_fuse(void (*routine)(int), int arg, int turns, int phase);
// Frees the first used slot holding the routine; nothing when none does.
void cancel_fuse(void (*routine)(int));
// The first used fuse slot holding the routine, or none.
TimerSlot *find_fuse_slot(void (*routine)(int));
// Runs the daemons of a phase, in slot order.
void run_daemons(int phase);
// Counts down the fuses of a phase; one that runs out is freed, then fired.
void run_fuses(int phase);
