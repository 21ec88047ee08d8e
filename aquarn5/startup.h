// Program start: files, options, the screen check, the hero and the first
// level, then the turn loop; and the quit prompt.
#pragma once

#include <windows.h>

#include <cstddef>

// Folder for the game's files (QUARNHOME or a system folder), or "".
const char *find_game_folder();
// Whether `path` names a directory.
bool folder_exists(const char *path);
// The fruit of the option string, or one of the 26 when none was given.
const char *random_fruit_name();
// Fills `save_path` and `named_game` from the command line ("-n" name).
void choose_save_path(int argc, char **argv);
// Whether a screen of the size can hold the game.
bool screen_fits(int lines, int cols);
// The view, monster, overlay and message windows over the whole terminal,
// the keypad on where keys are read; false when one cannot be made.
bool open_game_windows();
// Everything up to the first turn, then the turn loop; never returns.
[[noreturn]] void game_main(int argc, char **argv);
[[noreturn]] void start_play();
// Ends the game at once, as a bug.
[[noreturn]] void handle_illegal_instruction(int signal_number);
