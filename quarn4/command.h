// One turn of the game: the timers, the hero's actions and the dispatcher.
#pragma once

// Runs the before timers, one action of the hero (two when hasted, more for
// commands that take no time), the after timers and the worn rings.
void run_command_turn();
