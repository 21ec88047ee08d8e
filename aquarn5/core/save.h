// Save and restore.
// Placeholders until this part of the game is built.
#pragma once

// The "S" command; true when the game was saved.
bool save_command();
// Restores a saved game; true only when a named game's save does not exist.
bool restore_saved_game(const char *path);
// The termination and hang-up action: saves the game and ends the program.
[[noreturn]] void save_on_fatal_signal(int signal_number);
