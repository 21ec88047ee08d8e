// Stand-ins until death and victory are built: the game just ends.
#include <curses.h>
#include <endings.h>

#include <cstdlib>

void show_death_screen(int) {
  endwin();
  exit(0);
}

void show_victory_screen() {
  endwin();
  exit(0);
}
