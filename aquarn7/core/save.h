// Saving the game to its file and restoring it.
#pragma once

bool save_command();
[[noreturn]] void save_on_fatal_signal(int signal_number);
bool restore_saved_game(const char *path, char **environment);
