// Saving and restoring. Not built yet: saving fails, a fatal signal ends the
// game as a failed save would, and only a named game without a file starts.
#include <curses.h>
#include <save.h>
#include <startup.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

// Not yet built: saving fails.
bool save_command() { return false; }

// Not yet built: ends the game without saving, as a failed save would.
void save_on_fatal_signal(int) {
  for (int s = 1; s <= 22; s++) {
    if (s != SIGKILL && s != SIGSTOP) signal(s, SIG_IGN);
  }
  if (stdscr != nullptr && !isendwin()) endwin();
  exit(1);
}

// Not yet built: a named game without a save file starts afresh; a file is
// refused.
bool restore_saved_game(const char *path, char **) {
  struct stat info {};
  if (named_game && stat(path, &info) != 0) return true;
  printf("Cannot restore %s: restoring is not built yet.\n", path);
  return false;
}
