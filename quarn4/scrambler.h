// The scrambler the score file (and the save file) passes through: each
// field is combined with a 40-byte key that restarts at every field.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kScrambleKeySize = 40;

// Scrambles or unscrambles `length` bytes in place (the same operation).
void scramble_field(uint8_t *data, size_t length);
