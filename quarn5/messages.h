// The message line at the top of the screen and full-screen texts.
#pragma once

#include <cstdarg>

constexpr int kMessageSize = 144;
constexpr int kMessageWidth = 70;  // a message is broken before it passes this column

extern char message_buffer[kMessageSize];  // the message being collected
extern int message_length;
extern char format_buffer[1024];         // one formatted piece
extern int message_pos;                  // column after the message on the top line; 0 when free
extern char last_message[kMessageSize];  // for ^P
extern bool save_message_flag;           // while 0 a shown message is not kept for ^P
extern bool no_capital;                  // while set the first letter is left alone
extern bool escape_ends_more;            // while set escape at "--More--" drops the pending message

// Formats, appends and ends the message; an empty format clears the top line.
int show_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Clears the top line and frees it (the same as an empty format to show_message).
void clear_message();
// Formats and appends to the pending message without showing it.
void append_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Shows the collected message, first waiting with "--More--" while an earlier
// one is still on the top line; 27 when escape dropped it.
int flush_message();
// Formats one piece and appends it, flushing first when the line would grow
// past its width; returns the appended piece.
char *format_message(const char *format, va_list args) __attribute__((format(printf, 1, 0)));

// Makes the full-screen window for help, lists and maps if it is not there
// yet; every routine that draws on it calls this first.
void open_help_window();
// Shows `text` on the full-screen window until the player types a space.
void hold_window_until_space(const char *text);
