// The one routine the key reads call up for a recorded termination or
// hang-up (defined in save).
#pragma once

// Saves the game, when it can, and ends the program with status 1. Runs at
// the next key read after a termination or hang-up signal; once an ending
// has begun it only ends the program.
[[noreturn]] void save_on_fatal_signal(int signal_number);
