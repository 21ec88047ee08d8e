// Feeds any bytes to the aquarn7 restore as a save file, from memory: the
// header check, then the state loader on what follows, with curses on a null
// terminal and the windows a restore reads into.
#include <curses.h>
#include <save.h>
#include <startup.h>
#include <state.h>

#include <cstdint>

#include "support/bare_harness.h"

namespace {

void start_null_screen() {
  testsupport::start_null_terminal(24, 80);
  view_window = newwin(0, 0, 0, 0);
  monster_window = newwin(0, 0, 0, 0);
  overlay_window = newwin(0, 0, 0, 0);
  message_window = newwin(4, 0, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool started = (start_null_screen(), true);
  (void)started;
  const int fd = testsupport::memory_file_holding(data, size);
  int lines = 0, cols = 0;
  clear_state_read_errors();
  if (read_save_header(fd, &lines, &cols) == SaveHeader::good) load_game_state(fd);
  return 0;
}
