// The one routine the key reader calls up to act on a recorded signal: the
// interrupt asks to quit, termination and a hang-up save the game.
#pragma once

// The quit key (control-C read as a key) comes as kQuitKey.
constexpr int kQuitKey = 0;

void act_on_game_signal(int signal_number);
