// Death and leaving. Leaving on a signal is whole; the death screen is not
// built yet.
#include <curses.h>
#include <endings.h>

#include <cstdio>
#include <cstdlib>

// Not yet built: no tombstone; the game simply ends.
void show_death_screen(int16_t) {
  if (stdscr != nullptr && !isendwin()) endwin();
  exit(0);
}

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

// Not yet built: no banner and no sale of the pack; the game simply ends.
void show_victory_screen() {
  if (stdscr != nullptr && !isendwin()) endwin();
  exit(0);
}
