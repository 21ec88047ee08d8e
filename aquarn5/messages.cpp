// The message line: building a message in pieces, the "-- More --" prompt
// before a new message replaces one still shown, and the key helpers.
#include <messages.h>
#include <signals.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

void format_message(const char *format, va_list args) {
  // One character of the buffer stays free: the text is cut at 510.
  platform::format_message(msg_buffer, kMessageSize - 1, &msg_len, format, args);
}

void append_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  format_message(format, args);
  va_end(args);
}

// Puts the map back under the message window, cursor at its start.
static void restore_message_line() {
  overwrite(view_window, message_window);
  wmove(message_window, 0, 0);
}

void flush_message() {
  // The repeat command keeps the first 79 characters.
  size_t kept = strnlen(msg_buffer, sizeof last_message - 1);
  memcpy(last_message, msg_buffer, kept);
  last_message[kept] = '\0';
  if (msg_col != 0) {
    mvwaddstr(message_window, 0, msg_col, "-- More --");
    wrefresh(view_window);
    wrefresh(message_window);
    await_key_press(message_window, ' ');
    restore_message_line();
    touchwin(view_window);
  } else {
    restore_message_line();
  }
  waddstr(message_window, msg_buffer);
  msg_col = msg_len;
  msg_len = 0;
  msg_buffer[0] = '\0';
  wrefresh(view_window);
  clearok(message_window, FALSE);
  wrefresh(message_window);
}

void show_message(const char *format, ...) {
  if (format[0] == '\0') {
    restore_message_line();
    clearok(message_window, FALSE);
    wrefresh(message_window);
    msg_col = 0;
    return;
  }
  va_list args;
  va_start(args, format);
  format_message(format, args);
  va_end(args);
  flush_message();
}

int read_key_or_quit() { return read_command_key(view_window); }

void await_key_press(WINDOW *win, int key) {
  for (;;) {
    int c = read_key(win);
    if (c == key || (key == '\n' && c == '\r')) return;
  }
}
