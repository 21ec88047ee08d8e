// The ways a game ends by itself: the tombstone, the victory screen, the
// name of what killed the hero, the key reads of an ending, and leaving on a
// signal or a start-up failure (compiled from the shared routine).
#pragma once

#include <curses.h>
#include <death.h>           // show_death_screen
#include <victory_screen.h>  // show_victory_screen

#include <cstddef>
#include <cstdint>

// The name of what killed the hero, valid until the next call: a monster
// row 0 to 120 with its article, "a strange monster" above, a special cause
// below 0 ("strange death" for a code not in the table).
const char *describe_killer(int16_t cause);
// Reads keys from `win` until a space; gives up when the input is gone.
void wait_for_space(WINDOW *win);
// Reads a line of at most `size` - 1 characters typed on `win`, echoed,
// until return; an empty line when the input is gone.
void read_ending_line(WINDOW *win, char *buffer, size_t size);
// Clears the screen and ends curses when it still runs, prints a newline and
// exits with status 0.
[[noreturn]] void leave_on_signal(int ignored);
