// The endings of a game: the tombstone (declared in death.h) and victory with
// the worth of the pack.
#pragma once

#include <death.h>  // declares a routine this module defines
#include <records.h>

// What the pack is worth at victory; the items become known. Each item's
// worth is handed to `report`, when given.
int value_pack_items(void (*report)(const EntityRec *item, int worth));

[[noreturn]] void show_victory_screen();

// Ends curses if it is still on, then the last prompt, "[Press return to
// exit]": the program ends with status 0 on the return key, the end of input
// or an interrupt, termination or hang-up, one recorded before included.
[[noreturn]] void press_return_to_exit();
