// The scrambler's key and its reading side, the same in every game that
// reads these files.
#include <scrambler.h>
#include <unistd.h>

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
