// Start-up: the command line, the environment, the files, the seed and the
// first level, and the turn driver.
#pragma once

#include <cstddef>
#include <cstdint>

// The whole program. Never returns.
[[noreturn]] void start_game(int argc, char **argv);

// Terminal and signal set-up, for a new and a restored game: clamps the
// game's screen size and sets the input modes.
void install_signal_handlers();
// Runs the command turn while `playing` is set, then ends. Never returns.
[[noreturn]] void start_play();

// The save path of a named game, "./42-NAME.q4sav", with path separators and
// control characters of the name replaced; false when it would not fit in
// `size` (256) bytes.
bool make_named_save_path(const char *name, char *path, size_t size);
// The SEED value: a decimal integer of either sign, clamped to the range of
// an int; 0 when the text does not start with a number.
int32_t read_seed_text(const char *text);
