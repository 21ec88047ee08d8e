// The save that a recorded termination signal or a lost terminal calls for.
#pragma once

// Saves the game on a fatal signal or a lost terminal and ends the program.
[[noreturn]] void save_on_fatal_signal(int);
