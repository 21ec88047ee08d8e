// Program start: file names, the command line, the screen and its windows,
// and the hand-over to the turn loop.
#pragma once

#include <files.h>
#include <game_state.h>
#include <windows.h>

// The whole start-up, then play; never returns.
[[noreturn]] void run_program(int argc, char **argv, char **environment);

// A new game's kind tables (all but the scroll titles), curses, the screen
// size check (a screen too small ends the program), the signal handlers and
// the windows but the monster window.
void set_up_new_game_screen();

// The new hero: the class menu, then the monster window and the scroll
// titles, then the rest of the character's creation.
void begin_new_hero();

// Makes a named game of `name`: the player's name and a save file in the
// working folder. Separators and control characters in the name are replaced
// in the file name only; a path that would not fit gives an ordinary game
// saved as "xquarn.sav".
void set_named_game(const char *name);

// Whether a terminal of this size can hold the game.
bool screen_size_fits(int lines, int cols);
// The lines and columns used on a terminal of this size.
void fit_screen_size(int lines, int cols);

// Reads the option string again, finds the hero's room and runs the turn
// loop; never returns.
[[noreturn]] void start_play();
