// Curses on a null terminal and a file in memory, for the programs that link
// no test library: the fuzz targets and the benchmarks.
#pragma once

#include <curses.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testsupport {

// Curses on /dev/null at `lines` by `cols`, for the life of the program; its
// keys come from `in` (none when it is null).
inline void start_null_terminal(int lines, int cols, FILE *in = nullptr) {
  FILE *out = fopen("/dev/null", "w");
  if (in == nullptr) in = fopen("/dev/null", "r");
  if (out == nullptr || in == nullptr || set_term(newterm("xterm", out, in)) == nullptr) abort();
  resizeterm(lines, cols);
}

// Keys for a program that must not wait: `count` spaces, which answer every
// "-- More --", in a file of their own.
inline FILE *spaces_input(size_t count) {
  const int fd = memfd_create("keys", 0);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(count)) != 0) abort();
  void *keys = mmap(nullptr, count, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (keys == MAP_FAILED) abort();
  memset(keys, ' ', count);
  munmap(keys, count);
  FILE *in = fdopen(fd, "r");
  if (in == nullptr) abort();
  return in;
}

// The program's one file in memory, made on the first call.
inline int memory_file() {
  static const int fd = memfd_create("memory", 0);
  if (fd < 0) abort();
  return fd;
}

// The file in memory holding just `data`, to be read from its start.
inline int memory_file_holding(const uint8_t *data, size_t size) {
  const int fd = memory_file();
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size) ||
      lseek(fd, 0, SEEK_SET) != 0)
    abort();
  return fd;
}

}  // namespace testsupport
