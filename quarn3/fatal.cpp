// The fatal exit every module uses.
#include <curses.h>
#include <fatal.h>

#include <cstdlib>

void exit_with_message(const char *text) {
  clear();
  mvprintw(LINES - 2, 0, "%s", text);
  refresh();
  endwin();
  exit(0);
}
