// Rows of plain text put on a window as cells in one curses call.
#pragma once

#include <curses.h>

// Puts `first` and then `second` at the start of row `y` of `win` as plain
// cells, which curses copies as they are (the texts hold only printable
// characters, the window no attributes); returns the column after them. The
// window's cursor is left at the start of the row.
int put_plain_row(WINDOW *win, int y, const char *first, const char *second = "");
