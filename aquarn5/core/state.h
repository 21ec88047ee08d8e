// The saved state: writing and reading every section.
// Placeholders until this part of the game is built.
#pragma once

#include <cstdio>

// Writes the whole state; 0 when everything was written.
int store_game_state(FILE *out);
// Reads the whole state; 0 on success.
int load_game_state(int fd);
