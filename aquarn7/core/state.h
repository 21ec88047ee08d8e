// The saved game state that follows the save file's header.
#pragma once

// Writes the whole game state to `fd` through the scrambler; 0 when every
// byte went out.
int store_game_state(int fd);
// Reads the whole game state back from `fd`; false when it cannot be read.
bool load_game_state(int fd);
