// Signals are only recorded by their handlers; the game acts on them when it
// next waits for a key.
#pragma once

#include <csignal>
#include <initializer_list>

extern volatile sig_atomic_t pending_interrupt;    // the interrupt signal arrived
extern volatile sig_atomic_t pending_termination;  // the number of a saving signal, or 0

// Routes the interrupt, termination and hang-up signals to the recorder and
// the fault signals to the emergency save.
void route_game_signals();
// Until the game is set up a fault or termination ends the process with the
// signal number as its status.
void route_early_signals();

// From an ending on, the interrupt, termination and hang-up are recorded,
// whichever way the game started; the fault signals keep their routes.
void route_ending_signals();
// True when an interrupt, termination or hang-up has been recorded.
bool signal_recorded();

// Acts on a recorded termination: saves and ends the game. Returns when none
// is pending.
void act_on_pending_termination();
// True once, when an interrupt was recorded.
bool take_pending_interrupt();
