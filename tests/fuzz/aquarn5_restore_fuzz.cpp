// Feeds any bytes to the aquarn5 restore as a save file, from memory: the
// header check, then the state loader on what follows against the saved
// screen, with curses on a null terminal and the windows a restore reads into.
#include <curses.h>
#include <save.h>
#include <state.h>
#include <sys/mman.h>
#include <unistd.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void start_null_screen() {
  FILE *out = fopen("/dev/null", "w");
  FILE *in = fopen("/dev/null", "r");
  if (out == nullptr || in == nullptr || set_term(newterm("xterm", out, in)) == nullptr) abort();
  resizeterm(24, 80);
  view_window = newwin(LINES, COLS, 0, 0);
  monster_window = newwin(LINES, COLS, 0, 0);
  overlay_window = newwin(LINES, COLS, 0, 0);
  message_window = newwin(kMessageLines, COLS, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static int fd = memfd_create("save", 0);
  static bool started = (start_null_screen(), true);
  (void)started;
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size) ||
      lseek(fd, 0, SEEK_SET) != 0)
    abort();
  int lines = 0, cols = 0;
  clear_state_read_errors();
  if (read_save_header(fd, &lines, &cols) == SaveHeader::good && lines <= LINES && cols <= COLS)
    load_game_state(fd, lines, cols);
  return 0;
}
