// Stand-ins until saving is built: nothing is saved, a fatal signal only ends
// the program, and a save file is never restored.
#include <curses.h>
#include <errno.h>
#include <files.h>
#include <save.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool save_command() { return false; }

void save_on_fatal_signal(int) {
  if (stdscr != nullptr && !isendwin()) endwin();
  exit(0);
}

int restore_saved_game(const char *path) {
  struct stat info {};
  if (stat(path, &info) != 0) {
    if (named_game && errno == ENOENT) return 1;
    printf("%s: %s\n", path, strerror(errno));
    return 0;
  }
  printf("%s: restoring is not built yet\n", path);
  return 0;
}
