// Leaving the game from the interrupt signal or a start-up failure, the same
// in every game that ends this way.
#include <curses.h>
#include <endings.h>

#include <cstdio>
#include <cstdlib>

void leave_on_signal(int) {
  if (stdscr != nullptr && !isendwin()) {
    clear();
    refresh();
    endwin();
  }
  printf("\n");
  fflush(stdout);
  exit(0);
}
