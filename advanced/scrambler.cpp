// The scrambler's key, its reading side and its writing side, the same in
// every game that keeps these files.
#include <advanced/scrambler.h>
#include <unistd.h>

// Hides file bytes by an exclusive-or with a repeating key, so one operation both scrambles and
// restores. Each call starts at key byte 0, so data must be read back in the pieces it was written
// in.
constexpr size_t kChunkSize = 1024;

const char scramble_key[kScrambleKeyLength + 1] = "Tv9#qLm2@Zr!Kp7&Wd4^Ny0*Hc6%Bx3(Fj8)Gs5$";

void scramble_in_place(char *data, size_t length) {
  for (size_t i = 0; i < length; i++) data[i] ^= scramble_key[i % kScrambleKeyLength];
}

int read_scrambled_bytes(void *buffer, size_t size, int fd) {
  ssize_t got = read(fd, buffer, size);
  if (got <= 0) return static_cast<int>(got);
  scramble_in_place(static_cast<char *>(buffer), static_cast<size_t>(got));
  return static_cast<int>(got);
}

int write_scrambled_bytes(const void *data, size_t length, int fd) {
  const char *from = static_cast<const char *>(data);
  char chunk[kChunkSize];
  size_t total = 0;
  // The key position runs on across chunks, making the chunk size invisible in the file.
  size_t key_position = 0;
  while (total < length) {
    size_t n = length - total < kChunkSize ? length - total : kChunkSize;
    for (size_t i = 0; i < n; i++) {
      chunk[i] = from[total + i] ^ scramble_key[key_position];
      key_position = (key_position + 1) % kScrambleKeyLength;
    }
    ssize_t written = write(fd, chunk, n);
    // A short chunk is not counted: if the second part of 1500 bytes fails, 1024 is returned.
    if (written < 0 || static_cast<size_t>(written) != n) break;
    total += n;
  }
  return static_cast<int>(total);
}
