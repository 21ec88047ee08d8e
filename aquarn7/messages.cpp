// The message line, the "-- More --" wait and the overlay window.
#include <lists.h>
#include <messages.h>
#include <signals.h>
#include "windows.h"

#include <cstdio>
#include <cstring>

// Builds one message at a time in a shared buffer and shows it on the top line. Pieces gather in
// msg_buffer until show_message adds the last one and flush_message prints the whole. msg_len is
// the length of the pending text and msg_col the end of the shown text; a caller that sets msg_col
// to 0 lets the next message overwrite the line without a wait.
char msg_buffer[kMessageBufferSize];
int32_t msg_len = 0;
int32_t msg_col = 0;
char last_message[256];

static void format_pending(const char *format, va_list args) {
  platform::format_message(msg_buffer, kMessageBufferSize, &msg_len, format, args);
}

void append_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  format_pending(format, args);
  va_end(args);
}

// Lets the map show through the message window again, cursor at its origin.
static void uncover_message_line() {
  overwrite(view_window, message_window);
  wmove(message_window, 0, 0);
}

void show_message(const char *format, ...) {
  if (format == nullptr || format[0] == '\0') {
    uncover_message_line();
    wrefresh(message_window);
    msg_col = 0;
    return;
  }
  va_list args;
  va_start(args, format);
  format_pending(format, args);
  va_end(args);
  flush_message();
}

void await_key_press(int key) {
  for (;;) {
    int c = read_key(message_window);
    if (c == key) return;
    if (key == '\n' && c == '\r') return;
  }
}

void flush_message() {
  // The copy is cut to 255 bytes, which leaves room in last_message for the closing null.
  size_t kept = strnlen(msg_buffer, sizeof last_message - 1);
  memcpy(last_message, msg_buffer, kept);
  last_message[kept] = '\0';
  if (msg_col == 0) {
    uncover_message_line();
  } else if (hero.heal_count < 0 && msg_col + msg_len + 12 < screen_cols) {
    // In a fight short messages share the line.
    wmove(message_window, 0, msg_col + 2);
    // msg_len becomes the end column of the joined text: after 20 shown columns, a message of 15
    // starts at 22 and ends at 37.
    msg_len += msg_col + 2;
  } else {
    mvwaddstr(message_window, 0, msg_col, "-- More --");
    wrefresh(view_window);
    wrefresh(message_window);
    await_key_press(' ');
    uncover_message_line();
    touchwin(view_window);
  }
  waddstr(message_window, msg_buffer);
  int y = 0;
  int x = 0;
  getyx(message_window, y, x);
  msg_col = msg_len;
  msg_len = 0;
  msg_buffer[0] = '\0';
  wmove(message_window, y, x);
  wrefresh(view_window);
  wrefresh(message_window);
}

void show_overlay_window(int32_t lines, int32_t width, int32_t cursor_y, int32_t cursor_x,
                         int wait_key) {
  if (width > screen_cols) width = screen_cols;
  if (width < 0) width = 0;
  WINDOW *scratch = newwin(screen_lines, screen_cols, 0, 0);
  if (scratch == nullptr) return;
  show_message("");
  overwrite(view_window, scratch);
  for (int32_t line = 1; line < lines && line < screen_lines; line++)
    mvwhline(scratch, line, 0, ' ', width);
  overlay(overlay_window, scratch);
  wmove(scratch, cursor_y, cursor_x);
  wnoutrefresh(scratch);
  doupdate();
  // With a wait_key of 0 the overlay stays on the screen, and restoring the map is left to the
  // caller.
  if (wait_key != 0) {
    await_key_press(wait_key);
    touchwin(view_window);
    wrefresh(view_window);
  }
  delwin(scratch);
}
