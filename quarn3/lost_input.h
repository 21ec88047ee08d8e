// What the key reader does when the terminal is gone or a saving signal came.
#pragma once

// Saves the game when it can and ends the program; `signal` is the saving
// signal, or 0 for a terminal that stopped giving keys.
[[noreturn]] void end_on_lost_input(int signal);
