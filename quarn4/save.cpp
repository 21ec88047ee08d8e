// Saving and restoring the game.
#include <curses.h>
#include <emergency_save.h>
#include <files.h>
#include <options.h>
#include <save.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Placeholder until restore: a named game whose file does not exist starts
// anew; any other restore fails with a message.
bool restore_saved_game(const char *path) {
  char shown[kSavePathSize];
  copy_printable_text(shown, path, sizeof shown);
  struct stat info {};
  if (stat(path, &info) != 0) {
    if (named_game && errno == ENOENT) return true;
    printf("%s: %s\n", shown, strerror(errno));
    return false;
  }
  printf("%s: saved games cannot be restored yet\n", shown);
  return false;
}

// Placeholder until saving: nothing is saved.
bool save_command() { return false; }

// Placeholder until saving: the program ends with status 1 without a save.
void save_on_fatal_signal(int) {
  if (stdscr != nullptr && !isendwin()) endwin();
  _exit(1);
}
