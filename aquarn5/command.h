// The command turn: one command per turn (two hasted, one every other turn
// slowed), counts and prefixes, the key table and the after phase.
#pragma once

// One turn of the game.
void run_command_turn();
// Carries out one command key.
void dispatch_command(int key);
