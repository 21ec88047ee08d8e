// The saved state: writing and reading every section.
// Placeholders until this part of the game is built.
#include <state.h>

int store_game_state(FILE * /*out*/) { return 1; }
int load_game_state(int /*fd*/) { return 1; }
