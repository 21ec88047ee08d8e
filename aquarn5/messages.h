// The message line over the top of the map, with its "-- More --" prompt,
// and the small key helpers of the message module.
#pragma once

#include <curses.h>
#include <platform/message_format.h>

#include <cstdarg>
#include <cstdint>

// With an empty format clears the message line; otherwise shows the text,
// first waiting at "-- More --" while an earlier message is still shown.
void show_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Adds to the pending text without showing it.
void append_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Adds to the pending text, cut to the buffer's 511 characters.
void format_message(const char *format, va_list args);
// Shows the pending text.
void flush_message();
// Reads a key from the view; 3 and 0 run the quit prompt and give escape.
int read_key_or_quit();
// Reads keys from `win` until `key` comes; for a newline a carriage return
// ends it as well.
void await_key_press(WINDOW *win, int key);
