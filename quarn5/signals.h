// Which signals the game records and what it does on them; the recording
// itself is the platform's (<platform/signals.h>). The game acts on a
// recorded signal when it next waits for a key.
#pragma once

// Routes the interrupt, termination and hang-up signals to the recorder and
// the fault signals to the emergency save.
void route_game_signals();
// Until the game is set up a fault or termination ends the process with the
// signal number as its status.
void route_early_signals();

// From an ending on, the interrupt, termination and hang-up are recorded,
// whichever way the game started, and a termination or hang-up no longer
// saves the game; the fault signals keep their routes.
void route_ending_signals();

// Acts on a recorded termination: saves and ends the game. Returns when none
// is pending or during an ending.
void act_on_pending_termination();
