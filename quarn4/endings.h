// The ways the program ends: the quit, the second interrupt, the end of the
// turn loop, death and victory. The quit prompt itself is declared in
// quit_prompt.h, the death screen in death.h.
#pragma once

#include <death.h>  // declares a routine this module defines
#include <quit_prompt.h>

// Ends curses if it is still on, then the last prompt, "[Press return to
// exit]": the program ends with status 0 on the return key, the end of input
// or an interrupt, termination or hang-up, one recorded before included.
[[noreturn]] void press_return_to_exit();
// Ends the program after the turn loop.
[[noreturn]] void force_game_exit();
// The ending of a won game; never returns.
[[noreturn]] void show_victory_screen();
