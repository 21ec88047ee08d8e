// Signals and the game's key reads. A handler only records its signal; the
// key reader acts on it at the next read.
#pragma once

#include <curses.h>

#include <csignal>

extern volatile sig_atomic_t pending_signal;

constexpr int ctrl(char letter) { return letter & 0x1f; }
constexpr int kEscape = 27;

// Records the interrupt, termination and hang-up; an illegal instruction
// ends the game at once. Then the terminal goes to cbreak mode without echo.
void install_signal_handlers();
// Reads one game key from `win`, acting on recorded signals first. A closed
// input ends the game as the termination signal does.
int read_key(WINDOW *win);
// The same for commands and prompts: 3 (control-C) and 0 run the quit
// prompt and are then taken as escape.
int read_command_key(WINDOW *win);
