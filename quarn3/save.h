// Saving and restoring the game.
#pragma once

// The "S" command; true when the game was saved.
bool save_command();
// Saves to save_path on a fatal signal or a lost terminal and ends the program.
[[noreturn]] void save_on_fatal_signal(int signal);
// Restores the game in `path` and plays it; returns 0 when that failed (the
// reason printed), 1 when a named game has no save file yet.
int restore_saved_game(const char *path);
