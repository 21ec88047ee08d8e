// The whole game in the save file's order: writing it, and reading it into
// fresh state that becomes the current game only when all of it is good.
#pragma once

#include <cstdio>

// Writes the whole game after the file header; the stream error met (0 for
// none). stream_error is clear at the start and on return.
int store_game_state(FILE *file);
// Reads the whole game into fresh state and, only when all of it is good,
// makes it the current game (the saved screen included). The stream error
// met, 0 for none.
int load_game_state(FILE *file);
