// The ways a game ends by itself: the tombstone, the victory banner, the
// name of what killed the hero, and leaving on a signal.
#pragma once

#include <cstdint>

// Set once an ending has begun: termination then exits without a save.
extern bool ending_begun;

// The name of what killed the hero, valid until the next call.
const char *describe_killer(int16_t cause);
// Marks the ending as begun; the termination signal then ends the game
// without saving it.
void begin_ending();
// Ends the program with status 1, unsaved, when a termination or hang-up
// came during an ending.
void end_if_terminated();
// Waits for a space typed on the standard screen; gives up when the input
// is gone.
void wait_for_space();
[[noreturn]] void show_death_screen(int16_t cause);
[[noreturn]] void show_victory_screen();
// Clears the screen and ends curses when it still runs, prints a newline
// and exits with status 0.
[[noreturn]] void leave_on_signal(int ignored);
