// The fatal exit shared by the games that end through one exit routine.
#include <advanced/exits.h>
#include <curses.h>

#include <cstdio>
#include <cstdlib>

void end_with_message(const char *text, int status) {
  if (stdscr != nullptr && !isendwin()) {
    clear();
    move(screen_lines - 2, 0);
    addstr(text);
    refresh();
    endwin();
  } else {
    // Curses is not running: the text can only go to standard output.
    fputs(text, stdout);
  }
  putchar('\n');
  fflush(stdout);
  exit(status);
}

void exit_with_message(const char *text) { end_with_message(text, 0); }
