// Which signals the game records and what they end; the recording itself is
// the platform's (<platform/signals.h>). The key reader acts on them.
#pragma once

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
// True once one was recorded during an ending.
bool ending_signal_recorded();
// From the victory on, a termination or hang-up no longer saves the game:
// the key reader gives the space key for it. The interrupt still asks to
// quit until the ending.
void route_victory_signals();
