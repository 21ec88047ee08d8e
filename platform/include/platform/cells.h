// Drawing a run of plain cells in one curses call.
#pragma once

#include <curses.h>

namespace platform {

// Draws `count` cells from (y, x) on the standard screen and leaves the
// cursor after the last, as that many mvaddch calls would.
void put_cells(int y, int x, const chtype *cells, int count);

// Draws `count` cells from the start of line `y` of `win`, as that many
// mvwaddch calls would: each cell as it is, the cursor left after the last.
void put_row(WINDOW *win, int y, const chtype *cells, int count);

// Draws the first `count` characters of `text` at (y, x) and leaves the cursor
// after them, as mvaddnstr would.
void put_text(int y, int x, const char *text, int count);

// Clears the standard screen as clear() does. A `fresh` screen (nothing drawn
// on it since curses started) is blank already: it is only cleared on the
// terminal at the next refresh. The screen is no longer fresh afterwards.
void clear_screen(bool &fresh);

}  // namespace platform
