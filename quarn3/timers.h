// Daemons (every turn) and fuses (once, after their turns run out).
#pragma once

#include <cstdint>

constexpr int32_t PHASE_BEFORE = 1;
constexpr int32_t PHASE_AFTER = 2;

void register_daemon(void (*routine)(int), int arg, int phase);
void register_fuse(void (*routine)(int), int arg, int turns, int phase);
// Runs the daemons of a phase, in slot order.
void run_daemons(int phase);
// Counts down the fuses of a phase and fires those that run out.
void run_fuses(int phase);
