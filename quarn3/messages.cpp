// Building, showing and repeating the messages of the top line.
#include <keys.h>
#include <messages.h>
#include <records.h>
#include <windows.h>

#include <cstring>

// Collects formatted pieces in one pending buffer and puts them on the top row of the hero's
// window as a single message. append_message only adds a piece; show_message adds one and then has
// flush_message show the lot. message_column stays above zero while a shown message holds the row,
// which makes the next flush_message wait for a space before it writes over that row.
char message_buffer[kMessageBufferSize];
int32_t message_end;
int32_t message_column;
char last_message[kLastMessageSize];

constexpr const char kMoreText[] = "--More--";
constexpr int kMoreWidth = sizeof kMoreText - 1;

static void add_to_message(const char *format, va_list args) {
  platform::format_message(message_buffer, kMessageBufferSize, &message_end, format, args);
}

void append_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  add_to_message(format, args);
  va_end(args);
}

void show_message(const char *format, ...) {
  if (format[0] == '\0') {
    // Only the window and the column are reset: text gathered by append_message stays pending, and
    // the screen changes at the next refresh.
    wmove(hero_view, 0, 0);
    wclrtoeol(hero_view);
    message_column = 0;
    return;
  }
  va_list args;
  va_start(args, format);
  add_to_message(format, args);
  va_end(args);
  flush_message();
}

void flush_message() {
  size_t kept = strnlen(message_buffer, sizeof last_message - 1);
  memcpy(last_message, message_buffer, kept);
  last_message[kept] = '\0';
  if (message_column != 0) {
    // A long message leaves "--More--" at the line's end rather than past it.
    int column = message_column;
    int width = getmaxx(hero_view);
    // In an 80-column window the marker is 8 wide, so a message ending at column 75 gets it at 72,
    // over its last three characters.
    if (column > width - kMoreWidth) column = width > kMoreWidth ? width - kMoreWidth : 0;
    mvwaddnstr(hero_view, 0, column, kMoreText, width - column);
    wrefresh(hero_view);
    await_key_press(hero_view, ' ');
  }
  mvwaddnstr(hero_view, 0, 0, message_buffer, getmaxx(hero_view));
  wclrtoeol(hero_view);
  message_column = message_end;
  message_end = 0;
  message_buffer[0] = '\0';
  wrefresh(hero_view);
}

void await_key_press(WINDOW *win, int key) {
  for (;;) {
    int got = read_key_or_quit(win);
    if (got == key) return;
    if (key == '\n' && got == '\r') return;
  }
}

void open_help_window() {
  if (help_window == nullptr) help_window = newwin(LINES, COLS, 0, 0);
}

void hold_window_until_space(WINDOW *win, const char *text) {
  mvwaddnstr(win, 0, 0, text, getmaxx(win));
  touchwin(win);
  wmove(win, hero.pos.y, hero.pos.x);
  wrefresh(win);
  await_key_press(win, ' ');
  redraw_hero_view();
}

void redraw_hero_view() {
  touchwin(hero_view);
  clearok(hero_view, TRUE);
}
