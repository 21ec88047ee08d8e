// Saving the game to its file and restoring it (the "S" command and the
// save frame are the advanced games' shared ones).
#pragma once

#include <advanced/save_frame.h>

// What the header check of a save file found.
enum class SaveHeader { good, out_of_date };

// Set once the first level and the timers of a new game exist, or a saved
// game is back in play: a termination before that, while the hero is still
// being made, has no game to save.
extern bool game_under_way;

// Saves the game, when it can, and ends the program with status 1. Runs at
// the next key read after a termination or hang-up signal; once an ending
// has begun it only ends the program.
[[noreturn]] void save_on_fatal_signal(int signal_number);
// Reads and checks the version text and the screen-size line of a save file
// at the start of `fd`, giving the saved line and column counts.
SaveHeader read_save_header(int fd, int *lines, int *cols);
// Restores the game saved at `path` ("-r": the save path) and plays it;
// returns true only for a named game without a save file, false after a
// failure, which has been reported.
bool restore_saved_game(const char *path, char **environment);
