// The scrambler every byte of the save and score files passes through: an
// exclusive-or with a fixed key that restarts at key byte 0 on every call.
#pragma once

#include <cstddef>

constexpr size_t kScrambleKeyLength = 40;

// The 40 key bytes, none zero, and a terminating zero.
extern const char scramble_key[kScrambleKeyLength + 1];

// Exclusive-ors `length` bytes of `data` with the key from position 0.
void scramble_in_place(char *data, size_t length);
// Scrambles `length` bytes of `data` into a work buffer and writes them to
// `fd` in chunks of 1024; the caller's bytes stay as they are. Returns the
// bytes that went out in whole chunks: `length` on success.
int write_scrambled_bytes(const void *data, size_t length, int fd);
// One read of up to `size` bytes into `buffer`, unscrambled in place.
// Returns what the read returned: the count, 0 at the end, -1 on error.
int read_scrambled_bytes(void *buffer, size_t size, int fd);
