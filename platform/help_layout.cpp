// A help row on the screen: the key in printable form and its text, in one
// of two columns, cut at the screen's edge or left to curses to wrap.
#include <platform/help_layout.h>

namespace platform {
namespace {

constexpr int kColumnRows = 23;
constexpr int kTabWidth = 8;
// The longest row, its tabs expanded, is under half this.
constexpr size_t kRowSize = 128;

}  // namespace

const char *printable_key(int key) {
  const char *text = unctrl(static_cast<chtype>(key));
  return text != nullptr ? text : "?";
}

void write_help_row(WINDOW *win, const HelpColumns &columns, int slot, int key, const char *text) {
  const int y = slot % columns.rows;
  const int x = slot < columns.rows ? 0 : columns.second_column;
  if (columns.width == kWholeRows) {
    wmove(win, y, x);
    if (key != 0) waddstr(win, printable_key(key));
    waddstr(win, text);
    return;
  }
  char line[kRowSize];
  size_t length = 0;
  auto put = [&line, &length](char c) {
    if (length + 1 < sizeof line) line[length++] = c;
  };
  if (key != 0)
    for (const char *c = printable_key(key); *c != '\0'; c++) put(*c);
  for (const char *c = text; *c != '\0'; c++) {
    if (*c == '\t') do
        put(' ');
      while ((x + static_cast<int>(length)) % kTabWidth != 0 && length + 1 < sizeof line);
    else
      put(*c);
  }
  line[length] = '\0';
  const int room = columns.width - x;
  if (room > 0) mvwaddnstr(win, y, x, line, room);
}

void write_help_prompt(WINDOW *win, int line) {
  mvwaddstr(win, line, 0, "--Press space to continue--");
}

int help_column_rows(int lines) {
  int rows = lines - 1 < kColumnRows ? lines - 1 : kColumnRows;
  return rows < 1 ? 1 : rows;
}

}  // namespace platform
