// Start-up of the program, its files and the quit prompt.
#pragma once

#include <quit_prompt.h>  // declares a routine this module defines

#include <cstddef>
#include <cstdint>

// The whole program: arguments, files, options, seed, then the score list,
// the death test, a restored game or a new one. Never returns.
[[noreturn]] void start_game(int argc, char **argv);

// Opens the score file: for reading only when `read_only` (the "-s" listing)
// or when it cannot be written, else for reading and writing, created when
// missing.
void prepare_score_file(bool read_only);
void prepare_log_file();
void install_signal_handlers();

// Runs the turns of the game for ever.
[[noreturn]] void start_play();

// The save path of a named game, in the working folder; path separators and
// control characters of the name are replaced in the file name, which keeps
// the whole name. False, with `path` empty, when the name is too long for a
// file name.
bool make_named_save_path(const char *name, char *path, size_t size);
// Takes `home` as the home folder and, in a game that is not named, puts the
// save file in it; a home folder too long for the save path becomes empty and
// the save file lies in the working folder.
void choose_home_folder(const char *home);
// The SEED value: a decimal number as atoi reads it (0 when there is none),
// clamped to the range of a 32-bit integer.
int32_t read_seed_text(const char *text);

