// Start-up of the program and the turn driver.
#pragma once

#include <cstddef>
#include <cstdint>

// The whole program: arguments, files, options, then the score list, a
// restored game or a new one. Never returns.
[[noreturn]] void start_game(int argc, char **argv);
// Curses on the terminal, told to send what it draws the cheapest way.
void start_curses();
// The game's signal handlers and terminal modes.
void install_signal_handlers();
// The hero's view and the monster window, full screen.
void create_level_windows();
// Those and the help window.
void create_game_windows();
// Runs the turns while the game is played; never returns.
[[noreturn]] void start_play();

// The SEED text as a number: decimal digits as atoi reads them, held within
// the range of a 32-bit integer; 0 when it is not a number.
int32_t read_seed_text(const char *text);
// The save path of a named game in the working folder, with path separators
// and control characters of the name replaced; false when it would not fit.
bool make_named_save_path(const char *name, char *path, size_t size);
