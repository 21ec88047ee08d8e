// Feeds any bytes to the game-key reader as typed input, through a pipe
// behind one curses screen, and checks every key it gives is in 0..127.
#include <fcntl.h>
#include <platform/platform.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kMaxInput = 4096;  // well inside a pipe's buffer
constexpr int kInputFd = 100;       // where each input's pipe is put

bool start_screen() {
  int input[2];
  if (pipe(input) != 0 || dup2(input[0], kInputFd) < 0) abort();
  close(input[0]);
  close(input[1]);
  FILE *in = fdopen(kInputFd, "r");
  FILE *out = fopen("/dev/null", "w");
  if (in == nullptr || out == nullptr) abort();
  // A terminal type that defines the cursor, keypad and modified keys.
  if (newterm("xterm-256color", out, in) == nullptr) abort();
  keypad(stdscr, TRUE);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool started = start_screen();
  (void)started;
  if (size > kMaxInput) return 0;
  int input[2];
  if (pipe(input) != 0) abort();
  if (size > 0 && write(input[1], data, size) != static_cast<ssize_t>(size)) abort();
  close(input[1]);
  dup2(input[0], kInputFd);
  close(input[0]);
  flushinp();
  // Every key takes at least one byte, so the input's end comes in time.
  for (size_t keys = 0; keys <= size; keys++) {
    int key = platform::read_game_key(stdscr);
    if (key < 0 || key > 127) abort();
    if (platform::game_key_read_failed()) return 0;
  }
  abort();  // a key out of no input
}
