// The message line at the top of the screen, with its --More-- prompt, and
// full-screen texts.
#include <curses.h>
#include <keys.h>
#include <look_around.h>
#include <messages.h>
#include <platform/cells.h>
#include <quit_prompt.h>
#include <windows.h>
#include <world.h>

#include <cctype>
#include <cstdio>
#include <cstring>

char message_buffer[kMessageSize];
int message_length;
char format_buffer[1024];
int message_pos;
char last_message[kMessageSize];
bool save_message_flag = true;
bool no_capital;
bool escape_ends_more;

char *format_message(const char *format, va_list args) {
  vsnprintf(format_buffer, sizeof format_buffer, format, args);
  size_t length = strlen(format_buffer);
  // A piece that would carry the line past its width goes on a message of its own.
  if (message_length > 0 && length + static_cast<size_t>(message_length) > kMessageWidth)
    flush_message();
  // A piece too long for the buffer is cut to fit.
  size_t room = sizeof message_buffer - 1 - static_cast<size_t>(message_length);
  if (length > room) length = room;
  char *piece = message_buffer + message_length;
  memcpy(piece, format_buffer, length);
  message_length += static_cast<int>(length);
  message_buffer[message_length] = '\0';
  return piece;
}

void append_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  format_message(format, args);
  va_end(args);
}

void clear_message() {
  move(0, 0);
  clrtoeol();
  message_pos = 0;
}

int show_message(const char *format, ...) {
  if (format[0] == '\0') {
    clear_message();
    return ~kEscape;
  }
  va_list args;
  va_start(args, format);
  format_message(format, args);
  va_end(args);
  return flush_message();
}

constexpr char kMore[] = "--More--";
constexpr int kMoreWidth = sizeof kMore - 1;

// Waits at "--More--" for a space; true when escape dropped the message.
static bool wait_at_more() {
  look_around(0);
  int column = message_pos;
  if (column > COLS - kMoreWidth) column = COLS - kMoreWidth > 0 ? COLS - kMoreWidth : 0;
  platform::put_text(0, column, kMore, kMoreWidth);
  refresh();
  for (;;) {
    int key = read_game_key(stdscr);
    if (key == kInterruptKey) {
      confirm_quit(0);
      if (!escape_ends_more) continue;
      key = kEscape;
    }
    if (key == ' ') return false;
    if (key == kEscape && escape_ends_more) return true;
  }
}

int flush_message() {
  if (save_message_flag) memcpy(last_message, message_buffer, sizeof last_message);
  if (message_pos != 0 && wait_at_more()) {
    message_pos = 0;
    message_length = 0;
    message_buffer[0] = '\0';
    return kEscape;
  }
  unsigned char first = static_cast<unsigned char>(message_buffer[0]);
  if (islower(first) && !no_capital && message_buffer[1] != ')')
    message_buffer[0] = static_cast<char>(toupper(first));
  platform::put_text(0, 0, message_buffer, kMessageSize);
  clrtoeol();
  message_pos = message_length;
  message_length = 0;
  message_buffer[0] = '\0';
  refresh();
  return ~kEscape;
}

// The window is made on first use: most games never need it, and making it
// at start would cost the first screen a window's worth of work.
void open_help_window() {
  if (help_window != nullptr) return;
  help_window = newwin(LINES, COLS, 0, 0);
  idlok(help_window, TRUE);
}

void hold_window_until_space(const char *text) {
  open_help_window();
  mvwaddstr(help_window, 0, 0, text);
  wrefresh(help_window);
  wait_for_space(help_window);
  clearok(curscr, TRUE);
  touchwin(stdscr);
}
