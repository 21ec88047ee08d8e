// The ways a game ends by itself: death, victory, and leaving on a signal or
// a start-up failure (compiled from the shared routine).
#pragma once

#include <death.h>           // show_death_screen
#include <victory_screen.h>  // show_victory_screen

#include <cstdint>

// Clears the screen and ends curses when it still runs, prints a newline and
// exits with status 0.
[[noreturn]] void leave_on_signal(int ignored);
