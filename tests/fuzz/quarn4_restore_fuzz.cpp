// Feeds any bytes to the quarn4 state loader as the body of a save file
// (what follows the 40-byte header), from memory. A state it takes must
// also store again: that walks every list, index and text the load let
// through.
#include <curses.h>
#include <state.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool start_screen() {
  FILE *out = fopen("/dev/null", "w");
  FILE *in = fopen("/dev/null", "r");
  if (out == nullptr || in == nullptr || newterm("xterm", out, in) == nullptr) abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool started = start_screen();
  static FILE *sink = fopen("/dev/null", "wb");
  (void)started;
  if (size == 0) return 0;  // fmemopen wants a buffer
  std::vector<uint8_t> bytes(data, data + size);
  FILE *file = fmemopen(bytes.data(), bytes.size(), "rb");
  if (file == nullptr || sink == nullptr) abort();
  bool good = load_game_state(file);
  fclose(file);
  if (good) {
    rewind(sink);
    if (!store_game_state(sink)) abort();
  }
  return 0;
}
