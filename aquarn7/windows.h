// The screen's size and the game's windows. Data only; defined in startup.cpp.
#pragma once

#include <curses.h>

#include <cstdint>

extern int32_t screen_lines;  // lines used, 23 or 24
extern int32_t screen_cols;   // columns used, at most 85
extern WINDOW *view_window;
extern WINDOW *monster_window;
extern WINDOW *overlay_window;
extern WINDOW *message_window;
