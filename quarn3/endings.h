// Death and victory.
#pragma once

#include <death.h>
#include <records.h>

#include <cstdint>

// Climbing out with the amulet; never returns.
[[noreturn]] void show_victory_screen();
// Ends curses if it is still on, then the last prompt, "[Press return to
// exit]": the program ends with status 0 on the return key, the end of input
// or an interrupt, termination or hang-up, one recorded before included.
[[noreturn]] void press_return_to_exit();
// The worth in gold of a pack item at the end; makes what it is known.
int32_t item_worth(ItemRec *item);
