// The game's curses windows.
#include <windows.h>

WINDOW *hero_view;
WINDOW *monster_window;
WINDOW *help_window;
