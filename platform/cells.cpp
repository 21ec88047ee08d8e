// Runs of plain cells drawn on the standard screen in one curses call, and
// the clear of a screen nothing has been drawn on yet.
#include <platform/cells.h>

namespace platform {
namespace {

// Cells go in one call only when each would land exactly as mvaddch puts it:
// a printable character, a window drawing without attributes of its own over
// a blank background, and the run ending before the last column (where
// mvaddch would wrap the cursor).
bool draws_plainly(WINDOW *win, int x, const chtype *cells, int count) {
  if (getattrs(win) != A_NORMAL || getbkgd(win) != ' ') return false;
  if (x < 0 || x + count >= getmaxx(win)) return false;
  for (int i = 0; i < count; i++) {
    chtype c = cells[i] & A_CHARTEXT;
    if (c < ' ' || c > '~' || (cells[i] & A_COLOR) != 0) return false;
  }
  return true;
}

}  // namespace

void put_cells(int y, int x, const chtype *cells, int count) {
  if (count <= 0) return;
  if (!draws_plainly(stdscr, x, cells, count)) {
    for (int i = 0; i < count; i++) mvaddch(y, x + i, cells[i]);
    return;
  }
  mvaddchnstr(y, x, cells, count);
  move(y, x + count);
}

void put_row(WINDOW *win, int y, const chtype *cells, int count) {
  if (count <= 0) return;
  // All but the last cell in one call when they are plain; the last through
  // mvwaddch, which leaves the cursor as it does at the window's edge.
  const int run = count - 1;
  if (run > 0 && draws_plainly(win, 0, cells, run)) {
    mvwaddchnstr(win, y, 0, cells, run);
  } else {
    for (int i = 0; i < run; i++) mvwaddch(win, y, i, cells[i]);
  }
  mvwaddch(win, y, run, cells[run]);
}

void put_text(int y, int x, const char *text, int count) {
  constexpr int kLongestRun = 256;
  chtype cells[kLongestRun];
  int n = 0;
  while (n < count && n < kLongestRun && text[n] != '\0') {
    cells[n] = static_cast<unsigned char>(text[n]);
    n++;
  }
  bool whole = n == count || text[n] == '\0';
  if (n == 0 || !whole || !draws_plainly(stdscr, x, cells, n)) {
    mvaddnstr(y, x, text, count);
    return;
  }
  mvaddchnstr(y, x, cells, n);
  move(y, x + n);
}

void clear_screen(bool &fresh) {
  if (fresh) {
    // Its lines match the blank screen curses keeps for the terminal, so
    // only the lines drawn from now on need copying there.
    untouchwin(stdscr);
    clearok(stdscr, TRUE);
  } else {
    clear();
  }
  fresh = false;
}

}  // namespace platform
