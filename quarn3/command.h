// One turn of the game and the dispatch of the hero's commands.
#pragma once

// The timers before the hero, his actions (two when hasted), the timers
// after him and the rings' effects.
void run_command_turn();
