// The one way out of the game on an unrecoverable error.
#pragma once

// Clears the screen, prints `text` on the second line from the bottom, ends
// curses and exits with status 0.
[[noreturn]] void exit_with_message(const char *text);
