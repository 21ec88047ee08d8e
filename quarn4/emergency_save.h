// The save on a fatal signal or a lost terminal, reached from the key reader
// and the signal handlers.
#pragma once

// Saves the game when it can and ends the program with status 1.
[[noreturn]] void save_on_fatal_signal(int sig);
