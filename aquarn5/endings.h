// The ways a game ends by itself: death, victory, the name of what killed
// the hero and the key reads of an ending (the tombstone, the banner, the
// pack at the end and leaving on the interrupt signal are the advanced games'
// shared pieces).
#pragma once

#include <advanced/endings.h>
#include <curses.h>
#include <death.h>           // show_death_screen
#include <victory_screen.h>  // show_victory_screen

#include <cstddef>
#include <cstdint>

// Reads a line of at most `size` - 1 characters typed on `win`, echoed,
// until return; an empty line when the input is gone.
void read_ending_line(WINDOW *win, char *buffer, size_t size);
