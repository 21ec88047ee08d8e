// Saving and restoring the game: the "S" command, the save on a fatal signal
// or a lost terminal, the save file's headers and restore.
#pragma once

#include <platform/files.h>

#include <cstdio>

// The version text that opens every save file.
extern const char save_version_text[];

// The "S" command; true when the game was saved (the caller then ends the
// program). A failed save says so and the game goes on.
bool save_command();
// Saves to save_path on a fatal signal or a lost terminal and ends the
// program with status 1.
[[noreturn]] void save_on_fatal_signal(int signal);
// Writes the three header blocks and the state to `file`; 0, or the first
// write error (an errno value).
int store_game_file(FILE *file);

enum class SaveOutcome {
  saved,       // the file at the path is the new save
  not_opened,  // its temporary file could not be made; nothing changed
  failed,      // writing failed; any older file is kept
};
// Saves the game to `path` through a temporary file beside it that takes the
// target's name only when all was written (with keep_existing never over a
// file there); the errno of a failure into `error`.
SaveOutcome save_game_to(const char *path, platform::SaveMode mode, int *error);

// What the three header blocks of a save file say.
enum class SaveHeader { good, version_out_of_date, format_out_of_date, damaged };
// Reads the headers; the saved screen's lines and columns into the two.
SaveHeader read_save_headers(FILE *file, int *lines, int *cols);

// Restores the game in `path` ("-r" for save_path) and plays it; returns 0
// when that failed (the reason printed), 1 when a named game has no save
// file yet.
int restore_saved_game(const char *path);
