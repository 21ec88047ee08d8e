// Signals and the game's key reads. A signal handler only records the
// signal; the game acts on it at its next key read.
#pragma once

#include <curses.h>

#include <csignal>

extern volatile sig_atomic_t pending_signal;

// The code a letter's control key reads as: ctrl('R') is 18.
constexpr int ctrl(char letter) { return letter & 0x1f; }
constexpr int kEscape = 27;

// The interrupt asks to quit; termination and a hang-up of the terminal save
// and end the game; a change of the terminal's size repaints the screen,
// which keeps its size. Then the terminal goes into raw mode without echo.
void install_signal_handlers();
// Runs what a recorded signal asks for.
void act_on_pending_signal();
// Reads one game key from `win`, acting on signals first. A read that keeps
// failing (a closed input) ends the game as the termination signal does.
int read_key(WINDOW *win);
// The same for commands and prompts: 3 (control-C) and 0 ask to quit and are
// then taken as escape.
int read_command_key(WINDOW *win);
