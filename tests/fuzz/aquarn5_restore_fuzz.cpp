// Feeds any bytes to the aquarn5 restore as a save file, from memory: the
// header check, then the state loader on what follows against the saved
// screen, with curses on a null terminal and the windows a restore reads into.
#include <curses.h>
#include <save.h>
#include <startup.h>
#include <state.h>

#include <cstdint>
#include <cstdlib>

#include "support/bare_harness.h"

namespace {

void start_null_screen() {
  testsupport::start_null_terminal(24, 80);
  if (!open_game_windows()) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool started = (start_null_screen(), true);
  (void)started;
  const int fd = testsupport::memory_file_holding(data, size);
  int lines = 0, cols = 0;
  clear_state_read_errors();
  if (read_save_header(fd, &lines, &cols) == SaveHeader::good && lines <= LINES && cols <= COLS)
    load_game_state(fd, lines, cols);
  return 0;
}
