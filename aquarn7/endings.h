// The ways a game ends by itself: death, victory, the name of what killed
// the hero and the termination signal during an ending (the tombstone, the
// banner, the pack at the end and leaving on the interrupt signal are the
// advanced games' shared pieces).
#pragma once

#include <advanced/endings.h>
#include <death.h>  // show_death_screen

#include <cstdint>

// Set once an ending has begun: termination then exits without a save.
extern bool ending_begun;

// Marks the ending as begun; the termination signal then ends the game
// without saving it.
void begin_ending();
// Ends the program with status 1, unsaved, when a termination or hang-up
// came during an ending.
void end_if_terminated();
[[noreturn]] void show_victory_screen();
