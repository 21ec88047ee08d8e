// The layout of a help listing: rows of a key and what it does, in two
// columns on a window, page after page. Each game keeps its own rows, texts
// and what it shows around them.
#pragma once

#include <curses.h>

namespace platform {

// Where the rows of a page go: two columns of `rows` lines, the second from
// `second_column`. With a `width`, each row has its tabs expanded and is cut
// at that column; with kWholeRows it is written whole, curses expanding its
// tabs and wrapping what does not fit.
struct HelpColumns {
  int rows;
  int second_column;
  int width;
};
constexpr int kWholeRows = 0;

// The column where the second column of a paged listing starts.
constexpr int kHelpSecondColumn = 40;

// The printable form of a key (curses' unctrl): a control key is a caret and
// its letter.
const char *printable_key(int key);

// Writes the row in place `slot` of a page: line slot % rows, in the first
// column for the first `rows` places and in the second after them; the key
// in printable form (none for key 0), then the text.
void write_help_row(WINDOW *win, const HelpColumns &columns, int slot, int key, const char *text);

// "--Press space to continue--" at the start of line `line`.
void write_help_prompt(WINDOW *win, int line);

// The lines of a column on a screen of `lines` lines: 23, fewer where the
// screen keeps its last line for the prompt, never under one.
int help_column_rows(int lines);

// Lays `rows[0..count)` (anything with a `key` and a `text`) out on `win`, a
// screen of `lines` by `cols`, in pages of two columns of help_column_rows
// lines, each row cut at the screen's edge. Each page ends with the prompt on
// the last line, the window shown and `wait_for_space(win)`.
template <class Row>
void show_help_pages(WINDOW *win, const Row *rows, int count, int lines, int cols,
                     void (*wait_for_space)(WINDOW *)) {
  const HelpColumns columns{help_column_rows(lines), kHelpSecondColumn, cols};
  const int page_rows = 2 * columns.rows;
  for (int first = 0; first < count; first += page_rows) {
    wclear(win);
    for (int i = first; i < count && i < first + page_rows; i++)
      write_help_row(win, columns, i - first, rows[i].key, rows[i].text);
    write_help_prompt(win, lines - 1);
    wrefresh(win);
    wait_for_space(win);
  }
}

}  // namespace platform
