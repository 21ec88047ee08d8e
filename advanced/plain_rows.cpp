// Rows of plain text put on a window in one curses call, without curses
// looking at each character.
#include <advanced/plain_rows.h>

#include <initializer_list>

int put_plain_row(WINDOW *win, int y, const char *first, const char *second) {
  constexpr int kRowSize = 80;
  chtype row[kRowSize + 1] = {};
  int length = 0;
  for (const char *text : {first, second})
    for (; *text != '\0' && length < kRowSize; text++) row[length++] = static_cast<unsigned char>(*text);
  mvwaddchnstr(win, y, 0, row, length);
  return length;
}
