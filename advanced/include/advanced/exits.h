// The fatal exit. Every game that compiles exit_shared.cpp has a header of
// this name and defines `screen_lines`, the lines its screen uses.
#pragma once

#include <cstdint>

extern int32_t screen_lines;

// Clears the screen, shows `text` on the second line from the bottom, ends
// curses, prints a newline and exits with status 0.
[[noreturn]] void exit_with_message(const char *text);
// The same with a chosen exit status (non-zero for a real failure).
[[noreturn]] void end_with_message(const char *text, int status);
