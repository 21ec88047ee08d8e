// Start-up of the program, its files, the quit prompt and the shell escape.
#pragma once

#include <quit_prompt.h>  // declares a routine this module defines

#include <cstddef>
#include <cstdint>

// The whole program: arguments, files, options, seed, then the score list,
// the death test, a restored game or a new one. Never returns.
[[noreturn]] void start_game(int argc, char **argv);

void prepare_score_file();
void prepare_log_file();
void install_signal_handlers();

// Runs the turns of the game for ever.
[[noreturn]] void start_play();

// Ends the program from the final quit screen.
[[noreturn]] void leave_on_signal(int);
// The "!" command.
void escape_to_shell();

// The user's name: LOGNAME, the system's name, USERNAME, LOGNAME, USER, "nobody".
const char *lookup_user_name();

// The save path of a named game, in the working folder; path separators and
// control characters of the name are replaced in the file name.
void make_named_save_path(const char *name, char *path, size_t size);
// The SEED value: a decimal number as atoi reads it (0 when there is none),
// clamped to the range of a 32-bit integer.
int32_t read_seed_text(const char *text);

// Ends curses when it is active.
void end_curses();
