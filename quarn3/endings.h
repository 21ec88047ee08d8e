// Death and victory.
#pragma once

#include <death.h>
#include <records.h>

#include <cstdint>

// Climbing out with the amulet; never returns.
[[noreturn]] void show_victory_screen();
// The worth in gold of a pack item at the end; makes what it is known.
int32_t item_worth(ItemRec *item);
