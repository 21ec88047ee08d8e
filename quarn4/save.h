// Saving and restoring the game.
#pragma once

#include <emergency_save.h>
#include <platform/files.h>

// The version text the save file starts with, terminator included.
constexpr int kSaveVersionSize = 32;
extern const char save_version_text[kSaveVersionSize];

// Restores the game from `path` ("-r" for save_path) and plays it (never
// returns on success); true only for a named game whose file does not
// exist. Every failure has given its message and ended curses.
bool restore_saved_game(const char *path);
// The "S" command; true when the game was saved.
bool save_command();
// Writes the header and the game to `path` through a temporary file; 0 when
// saved, else the system's error (any older file is kept).
int write_save_file(const char *path, platform::SaveMode mode);
// write_save_file, and the score file is closed after a good save.
int store_game_file(const char *path, platform::SaveMode mode);
