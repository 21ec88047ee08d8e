// Saving and restoring a game: the "S" command, the save file written
// through a temporary file, and restore.
#pragma once

#include <emergency_save.h>  // declares a routine this module defines
#include <platform/files.h>

// The version text that opens every save file, with its terminating zero.
extern const char save_version_text[28];

// The "S" command; returns only when the player gives up saving or the save
// failed.
void save_command();
// Writes the whole save file to `path` through a temporary file beside it
// that takes the target's name only when everything was written, and with
// keep_existing only when no file is there. 0 on success, else the errno of
// the failure (EEXIST for a file kept); any older file is then kept.
int write_save_file(const char *path, platform::SaveMode mode);
// Writes the save file to `path`, ends curses, says goodbye and ends the
// program with status 0. Returns the errno when the file could not be written.
int store_game_file(const char *path, platform::SaveMode mode);
// Never returns on success; 0 after a failure it has reported; 1 when a named
// game's save file does not exist.
int restore_saved_game(const char *path);
