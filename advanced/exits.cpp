// The fatal exit, written on the second line from the bottom of the screen.
#include <advanced/exits.h>
#include <curses.h>
#include <windows.h>  // screen_lines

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
