// Saving and restoring the game.
#pragma once

#include <emergency_save.h>

// Restores the game from `path` and plays it (never returns on success);
// true only for a named game whose file does not exist.
bool restore_saved_game(const char *path);
// The "S" command; true when the game was saved.
bool save_command();
