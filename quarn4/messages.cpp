// The message line: messages are built in a buffer and shown on the top
// line, a second one in the same turn waiting at "--More--".
#include <keys.h>
#include <look_around.h>
#include <messages.h>
#include <platform/cells.h>
#include <quit_prompt.h>
#include <text.h>
#include <windows.h>
#include <world.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>

char message_buffer[kMessageBufferSize];
int32_t message_length;
int32_t message_position;
char last_message[kLastMessageSize];
uint8_t remember_messages = 1;

constexpr char kMore[] = "--More--";
constexpr int kMoreWidth = sizeof kMore - 1;

namespace {

// Adds to the message as format_message does. A format without conversions,
// or a lone "%s" of a text, is copied as the formatter would copy it.
void add_to_message(const char *format, va_list args) {
  const char *text = nullptr;
  if (format[0] == '%' && format[1] == 's' && format[2] == '\0') {
    va_list peek;
    va_copy(peek, args);
    text = va_arg(peek, const char *);
    va_end(peek);
  } else if (strchr(format, '%') == nullptr) {
    text = format;
  }
  if (text == nullptr) {
    platform::format_message(message_buffer, kMessageBufferSize, &message_length, format, args);
    return;
  }
  if (message_length < 0) message_length = 0;
  if (message_length > kMessageBufferSize - 1) message_length = kMessageBufferSize - 1;
  copy_bounded(message_buffer + message_length,
               static_cast<size_t>(kMessageBufferSize - message_length), text);
  message_length += static_cast<int32_t>(strlen(message_buffer + message_length));
}

}  // namespace

void append_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  add_to_message(format, args);
  va_end(args);
}

void show_message(const char *format, ...) {
  if (format[0] == '\0') {
    move(0, 0);
    clrtoeol();
    message_position = 0;
    return;
  }
  va_list args;
  va_start(args, format);
  add_to_message(format, args);
  va_end(args);
  flush_message();
}

void wait_for_space(WINDOW *win) {
  for (;;) {
    int key = read_game_key(win);
    if (key == ' ') return;
    if (key == kInterruptKey || key == 0) confirm_quit(SIGINT);
  }
}

void flush_message() {
  if (remember_messages) copy_bounded(last_message, sizeof last_message, message_buffer);
  if (message_position != 0) {
    look_around(false);
    // The wait stays on the screen when the earlier message filled the line.
    int column = message_position;
    if (column > game_cols - kMoreWidth)
      column = game_cols > kMoreWidth ? game_cols - kMoreWidth : 0;
    platform::put_text(0, column, kMore, kMoreWidth);
    refresh();
    wait_for_space(stdscr);
  }
  unsigned char first = static_cast<unsigned char>(message_buffer[0]);
  if (islower(first) && message_buffer[1] != ')')
    message_buffer[0] = static_cast<char>(toupper(first));
  platform::put_text(0, 0, message_buffer, game_cols);
  clrtoeol();
  message_position = message_length;
  message_length = 0;
  message_buffer[0] = '\0';
  refresh();
}

void open_help_window() {
  if (help_window == nullptr) help_window = newwin(game_lines, game_cols, 0, 0);
}

void hold_window_until_space(const char *text) {
  open_help_window();
  mvwaddstr(help_window, 0, 0, text);
  touchwin(help_window);
  wmove(help_window, hero.c.pos.y, hero.c.pos.x);
  wrefresh(help_window);
  wait_for_space(help_window);
  clearok(curscr, TRUE);
  touchwin(stdscr);
}

void show_help_window_page() {
  open_help_window();
  mvwaddstr(help_window, game_lines - 1, 0, "--Press space to continue--");
  touchwin(help_window);
  wrefresh(help_window);
  wait_for_space(help_window);
  clearok(curscr, TRUE);
  touchwin(stdscr);
}
