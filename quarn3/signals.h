// Signals are only recorded by their handlers; the key reader acts on them.
#pragma once

#include <csignal>

extern volatile sig_atomic_t pending_interrupt;    // the interrupt signal arrived
extern volatile sig_atomic_t pending_termination;  // the number of a saving signal, or 0

// Until the game is set up, a fault or termination ends the process with the
// signal number as its status.
void route_early_signals();
// The interrupt, termination and hang-up signals are recorded; the fault
// signals end the game through the emergency save.
void route_game_signals();
// True once for each recorded interrupt.
bool take_pending_interrupt();
