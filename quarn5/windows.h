// The windows beside the standard screen.
#pragma once

#include <curses.h>

extern WINDOW *help_window;  // full-screen window for help, lists and maps
// Nothing has been drawn on the standard screen since curses started.
extern bool fresh_screen;
