// The scrambler's writing side.
#include <scrambler.h>
#include <unistd.h>

// Masks a block with the repeating key in a stack buffer, chunk by chunk, and writes it out,
// leaving the caller's data untouched.
constexpr size_t kChunkSize = 1024;

int write_scrambled_bytes(const void *data, size_t length, int fd) {
  const char *from = static_cast<const char *>(data);
  char chunk[kChunkSize];
  size_t total = 0;
  // Starts afresh on each call, so reads must match the written blocks.
  size_t key_position = 0;
  while (total < length) {
    size_t n = length - total < kChunkSize ? length - total : kChunkSize;
    for (size_t i = 0; i < n; i++) {
      chunk[i] = from[total + i] ^ scramble_key[key_position];
      key_position = (key_position + 1) % kScrambleKeyLength;
    }
    ssize_t written = write(fd, chunk, n);
    if (written < 0 || static_cast<size_t>(written) != n) break;
    total += n;
  }
  return static_cast<int>(total);
}
