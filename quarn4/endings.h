// The ways the program ends: the quit, the second interrupt and the end of
// the turn loop. The quit prompt itself is declared in quit_prompt.h.
#pragma once

#include <quit_prompt.h>

// Ends curses when it is active.
void end_curses();
// Ends curses if it is still on, then the last prompt, "[Press return to
// exit]": the program ends with status 0 on the return key, the end of input
// or an interrupt, termination or hang-up, one recorded before included.
[[noreturn]] void press_return_to_exit();
// Ends the program after the turn loop.
[[noreturn]] void force_game_exit();
