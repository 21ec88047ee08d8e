// Program start: file names, the command line, the screen and its windows,
// and the hand-over to the turn loop.
#pragma once

#include <curses.h>
#include <platform/files.h>

#include <cstdint>
#include <cstdio>

constexpr int kPathSize = 256;

extern char home_folder[kPathSize];
extern char save_path[kPathSize];
extern char score_path[kPathSize];
extern char player_name[kPathSize];
extern bool named_game;
extern bool no_record;  // no score entry and no log line for this game
extern int score_fd;    // -1 while not open
extern platform::KeptFile score_file_state;  // how opening it went
extern FILE *log_file;
extern int32_t game_seed;
extern int32_t quest_relic;

extern int32_t screen_lines;  // lines used, 23 or 24
extern int32_t screen_cols;   // columns used, at most 85
extern WINDOW *view_window;
extern WINDOW *monster_window;
extern WINDOW *overlay_window;
extern WINDOW *message_window;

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
