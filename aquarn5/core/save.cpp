// Save and restore.
// Placeholders until this part of the game is built.
#include <save.h>

bool save_command() { return false; }
bool restore_saved_game(const char * /*path*/) { return true; }

#include <curses.h>

#include <cstdlib>

// Placeholder: ends curses and the program without a save until saving is
// built.
void save_on_fatal_signal(int) {
  if (stdscr != nullptr && !isendwin()) endwin();
  exit(0);
}
