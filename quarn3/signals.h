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
// From an ending on, the interrupt, termination and hang-up are recorded and
// end the prompt they come at: the key reader gives the return key for them.
// The fault signals keep their routes.
void route_ending_signals();
// True when an interrupt, termination or hang-up has been recorded.
bool signal_recorded();
// True once one was recorded during an ending.
bool ending_signal_recorded();
// True once for each recorded interrupt.
bool take_pending_interrupt();
