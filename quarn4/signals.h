// Which signals the game records and which end it; the recording itself is
// the platform's (<platform/signals.h>). The key reader acts on what was
// recorded at its next read.
#pragma once

// Until the game is set up, the fault signals end the process with the
// signal number as its status.
void route_early_signals();
// The game's handlers: the interrupt, termination and hang-up are recorded;
// the illegal-instruction and floating-point faults save at once; the
// segmentation fault keeps the runtime's default.
void route_game_signals();

// From an ending on, the interrupt, termination and hang-up are recorded,
// and a termination or hang-up no longer saves the game; the fault signals
// keep their routes.
void route_ending_signals();
