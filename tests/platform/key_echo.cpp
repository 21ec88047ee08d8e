// Test program: reads game keys and prints each result as a number, one per
// line below a "ready" banner, until "q" is read.
#include <platform/platform.h>

#include <cstdio>

int main() {
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  scrollok(stdscr, TRUE);
  printw("ready\n");
  refresh();
  for (;;) {
    int key = platform::read_game_key(stdscr);
    printw("key %d\n", key);
    refresh();
    if (key == 'q') break;
  }
  endwin();
  return 0;
}
