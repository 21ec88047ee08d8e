// The fatal exit, on the screen when curses runs, else on standard output.
#pragma once

// Clears the screen, shows `text` on the second line from the bottom, ends
// curses, prints a newline and exits with status 0.
[[noreturn]] void exit_with_message(const char *text);
// The same with a chosen exit status (non-zero for a real failure).
[[noreturn]] void end_with_message(const char *text, int status);
