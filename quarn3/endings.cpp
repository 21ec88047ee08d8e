// Stand-in until the victory screen is built: the game just ends.
#include <curses.h>
#include <endings.h>

#include <cstdlib>

void show_victory_screen() {
  endwin();
  exit(0);
}
