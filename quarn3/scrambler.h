// The scrambler of the save and score files and its stream pieces. Every
// block is scrambled on its own, from the first character of the key.
#pragma once

#include <cstddef>
#include <cstdio>

constexpr size_t kScrambleKeyLength = 39;

// XORs `size` bytes with the key, starting again at its first character.
void scramble_block(char *block, size_t size);
// Writes a scrambled copy of the block; false at the first byte not written.
bool write_scrambled(FILE *file, const char *block, size_t size);
// Reads a block and unscrambles it; false on a short read.
bool read_scrambled(FILE *file, char *block, size_t size);
