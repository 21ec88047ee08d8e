// The message line at the top of the screen, the "-- More --" wait and the
// overlay window.
#pragma once

#include <curses.h>
#include <platform/message_format.h>

#include <cstdarg>
#include <cstdint>

constexpr int32_t kMessageBufferSize = 512;

extern char msg_buffer[kMessageBufferSize];  // the message being built
extern int32_t msg_len;                      // where the next piece goes
extern int32_t msg_col;                      // column past the shown text; 0 when the line is empty
extern char last_message[256];               // shown again by control-R

// Adds a piece to the pending message.
void append_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Completes the pending message and shows it; an empty format clears the line.
void show_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Shows the pending message, behind a "-- More --" wait when the line is taken.
void flush_message();
// Reads keys from the message window until `key` arrives; for a newline a
// carriage return does too.
void await_key_press(int key);
// Shows overlay_window over the map; waits for `wait_key` when it is non-zero.
void show_overlay_window(int32_t lines, int32_t width, int32_t cursor_y, int32_t cursor_x,
                         int wait_key);
