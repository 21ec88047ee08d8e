// Death and victory.
#pragma once

#include <death.h>

// Climbing out with the amulet; never returns.
[[noreturn]] void show_victory_screen();
