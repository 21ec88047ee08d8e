// The message line at the top of the hero's view.
#pragma once

#include <curses.h>
#include <platform/message_format.h>

#include <cstdarg>
#include <cstdint>

constexpr int32_t kMessageBufferSize = 512;
constexpr int32_t kLastMessageSize = 80;

extern char message_buffer[kMessageBufferSize];  // the message being built
extern int32_t message_end;                      // where the next piece goes
extern int32_t message_column;                   // column after the shown message; 0 when free
extern char last_message[kLastMessageSize];      // shown again by control-R

// Adds formatted text to the pending message and shows it; an empty format
// clears the message line instead.
void show_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Adds formatted text to the pending message without showing it.
void append_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Shows the pending message, behind a "--More--" wait while the line is taken.
void flush_message();
// Reads keys from `win` until `key` comes; for a line feed a carriage return
// does too. Control-C and NUL run the quit prompt.
void await_key_press(WINDOW *win, int key);
// Marks the whole hero view for redrawing from scratch at its next refresh.
void redraw_hero_view();
// Makes the help window when it is first needed: a game that never shows a
// list or a map does without its lines.
void open_help_window();
// Shows `text` at the top of `win` with the whole window until a space is typed.
void hold_window_until_space(WINDOW *win, const char *text);
