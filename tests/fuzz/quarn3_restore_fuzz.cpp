// Feeds any bytes to the quarn3 restore as a whole save file (the three
// headers and the state), from memory. A state it takes must also save
// again: that walks every list, pointer and text the restore let through.
#include <curses.h>
#include <save.h>
#include <startup.h>
#include <state.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool start_screen() {
  FILE *out = fopen("/dev/null", "w");
  FILE *in = fopen("/dev/null", "r");
  SCREEN *screen = out != nullptr && in != nullptr ? newterm("xterm", out, in) : nullptr;
  if (screen == nullptr) abort();
  set_term(screen);
  resizeterm(24, 80);
  create_game_windows();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool started = start_screen();
  static FILE *sink = fopen("/dev/null", "wb");
  (void)started;
  if (size == 0 || sink == nullptr) return 0;  // fmemopen wants a buffer
  std::vector<uint8_t> bytes(data, data + size);
  FILE *file = fmemopen(bytes.data(), bytes.size(), "rb");
  if (file == nullptr) abort();
  int lines = 0, cols = 0;
  if (read_save_headers(file, &lines, &cols) == SaveHeader::good && lines <= LINES &&
      cols <= COLS && load_game_state(file) == 0) {
    rewind(sink);
    if (store_game_file(sink) != 0) abort();
  }
  fclose(file);
  return 0;
}
