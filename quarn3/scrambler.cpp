// The scrambler: a fixed 39-character key XORed over each block.
#include <scrambler.h>

namespace {

constexpr char kScrambleKey[kScrambleKeyLength + 1] = "Wt7qLr2vNkZx9pEc4hGm8sBd1yTf6jQa3uHoXw5";
static_assert(sizeof kScrambleKey == kScrambleKeyLength + 1);

}  // namespace

void scramble_block(char *block, size_t size) {
  for (size_t i = 0; i < size; i++) block[i] ^= kScrambleKey[i % kScrambleKeyLength];
}

bool write_scrambled(FILE *file, const char *block, size_t size) {
  for (size_t i = 0; i < size; i++) {
    char c = static_cast<char>(block[i] ^ kScrambleKey[i % kScrambleKeyLength]);
    if (putc(c, file) == EOF) return false;
  }
  return true;
}

bool read_scrambled(FILE *file, char *block, size_t size) {
  if (fread(block, 1, size, file) != size) return false;
  scramble_block(block, size);
  return true;
}
