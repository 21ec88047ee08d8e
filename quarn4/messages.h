// The message line at the top of the screen and full-screen texts.
#pragma once

#include <curses.h>
#include <platform/message_format.h>

#include <cstdarg>
#include <cstdint>

constexpr int kMessageBufferSize = 512;
constexpr int kLastMessageSize = 80;

extern char message_buffer[kMessageBufferSize];  // the message being built
extern int32_t message_length;                   // where the next piece goes
extern int32_t message_position;  // column after the shown message; 0 when the line is free
extern char last_message[kLastMessageSize];  // shown again by control-R
extern uint8_t remember_messages;            // while set a shown message is kept for control-R

// Formats onto the pending message and shows it; an empty format clears the
// top line and frees it, without a refresh.
void show_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Formats onto the pending message without showing it.
void append_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Shows the pending message, first waiting at "--More--" while an earlier one
// is on the top line.
void flush_message();

// Shows `text` on the help window until a space is typed, then has the
// standard screen redrawn.
// Makes the help window on its first use; a game that never shows it never
// allocates its lines.
void open_help_window();
void hold_window_until_space(const char *text);
// Writes "--Press space to continue--" on the help window's bottom line,
// shows the window until a space, then has the standard screen redrawn.
void show_help_window_page();
// Reads keys from `win` until a space; control-C or NUL runs the quit prompt
// and the wait goes on.
void wait_for_space(WINDOW *win);
