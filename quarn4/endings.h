// The ways the program ends: the quit, the second interrupt and the end of
// the turn loop. The quit prompt itself is declared in quit_prompt.h.
#pragma once

#include <quit_prompt.h>

// Ends curses when it is active.
void end_curses();
// Ends the program from the quit screen.
[[noreturn]] void leave_on_signal(int sig);
// Ends the program after the turn loop.
[[noreturn]] void force_game_exit();
