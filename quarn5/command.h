// One turn of the game: timers, the hero's actions with counts and prefixes,
// and the dispatcher.
#pragma once

// One whole turn.
void run_command_turn();
