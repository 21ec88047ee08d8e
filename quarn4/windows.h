// The windows beside the standard screen, and where the hero was when his
// surroundings were last drawn.
#pragma once

#include <curses.h>
#include <records.h>

// The game's own screen size: the terminal's, clamped to 32 lines by 80
// columns once the terminal is set up; curses keeps the terminal's size.
constexpr int kMaxLines = 32;
constexpr int kMaxCols = 80;
extern int game_lines;
extern int game_cols;

extern WINDOW *help_window;  // help, lists and full-screen texts
// Nothing has been drawn on the standard screen since curses started.
extern bool fresh_screen;
extern GridPos old_position;
extern RoomRec *old_room;
