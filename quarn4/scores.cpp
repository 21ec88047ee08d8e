// The score list and the log.
#include <curses.h>
#include <scores.h>

#include <cstdlib>

// Placeholder until the score list: nothing is entered or shown.
void update_top_ten(int32_t, int, int) {}

// Placeholder until the log: nothing is written.
void write_log_line(int, int) {}

// Placeholder until the endings: the program ends at once.
void show_victory_screen() {
  endwin();
  exit(0);
}

// Placeholder until the endings: the program ends at once.
void show_death_screen(int) {
  endwin();
  exit(0);
}
