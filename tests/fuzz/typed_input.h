// One curses screen for the key decoders' fuzz targets, reading what is
// typed from a pipe that each input refills.
#pragma once

#include <curses.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzinput {

constexpr size_t kMaxInput = 4096;  // well inside a pipe's buffer
constexpr int kInputFd = 100;       // where each input's pipe is put

// Starts the screen on the first call, with the keypad on for stdscr.
inline void start_screen() {
  static bool started = false;
  if (started) return;
  started = true;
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
}

// Makes `data` the whole of what is typed next, its end the input's end.
inline void type_input(const uint8_t *data, size_t size) {
  int input[2];
  if (pipe(input) != 0) abort();
  if (size > 0 && write(input[1], data, size) != static_cast<ssize_t>(size)) abort();
  close(input[1]);
  dup2(input[0], kInputFd);
  close(input[0]);
  flushinp();
}

}  // namespace fuzzinput
