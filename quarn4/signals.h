// Signal recording: the handlers only record; the key reader acts on what
// was recorded at its next read.
#pragma once

#include <csignal>

// Until the game is set up, the fault signals end the process with the
// signal number as its status.
void route_early_signals();
// The game's handlers: the interrupt, termination and hang-up are recorded;
// the illegal-instruction and floating-point faults save at once; the
// segmentation fault keeps the runtime's default.
void route_game_signals();
// Ignores the interrupt while the quit is carried out.
void ignore_interrupts();

// From an ending on, the interrupt, termination and hang-up are recorded;
// the fault signals keep their routes.
void route_ending_signals();
// True when an interrupt, termination or hang-up has been recorded.
bool signal_recorded();

// True once per recorded interrupt.
bool take_pending_interrupt();
// The recorded termination or hang-up signal (cleared), or 0.
int take_pending_termination();
