// Feeds any bytes to the game-key reader as typed input, through a pipe
// behind one curses screen, and checks every key it gives is in 0..127.
#include <platform/platform.h>

#include <cstdint>
#include <cstdlib>

#include "typed_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzzinput::start_screen();
  if (size > fuzzinput::kMaxInput) return 0;
  fuzzinput::type_input(data, size);
  // Every key takes at least one byte, so the input's end comes in time.
  for (size_t keys = 0; keys <= size; keys++) {
    int key = platform::read_game_key(stdscr);
    if (key < 0 || key > 127) abort();
    if (platform::game_key_read_failed()) return 0;
  }
  abort();  // a key out of no input
}
