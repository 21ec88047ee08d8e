// The curses windows of the game. The standard screen holds the level map.
#pragma once

#include <curses.h>

extern WINDOW *hero_view;       // what the player sees; every key is read through it
extern WINDOW *monster_window;  // monster letters at their squares, blank elsewhere
extern WINDOW *help_window;     // help, inventory lists and options
