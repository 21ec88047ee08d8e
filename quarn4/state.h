// The whole game in the save file's order: writing it, and reading it into
// fresh state that becomes the current game only when all of it is good.
#pragma once

#include <cstdio>

// Writes the whole game behind the file header; false when a write failed
// (the stream's fault says why).
bool store_game_state(FILE *file);
// Reads the whole game into fresh state and, only when all of it is good,
// makes it the current game, the saved screen included. False on any fault
// (the stream's fault and message say what); the game is then untouched.
bool load_game_state(FILE *file);
