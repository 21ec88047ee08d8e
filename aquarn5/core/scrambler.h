// The scrambler the save and score files pass through: an exclusive-or with
// the fixed key the advanced games share, restarting at key byte 0 on every
// call. Compiled from aquarn7's scrambler_shared.cpp against this header.
#pragma once

#include <cstddef>

constexpr size_t kScrambleKeyLength = 40;

// Shared: the 40 key bytes, none zero, and a terminating zero.
extern const char scramble_key[kScrambleKeyLength + 1];

// Shared: exclusive-ors `length` bytes of `data` with the key from position 0.
void scramble_in_place(char *data, size_t length);
// Shared: one read of up to `size` bytes into `buffer`, unscrambled in place.
// Returns what the read returned: the count, 0 at the end, -1 on error.
int read_scrambled_bytes(void *buffer, size_t size, int fd);
// Shared: scrambles `length` bytes of `data` (left as they are) and writes
// them to `fd`; the bytes that went out, `length` on success.
int write_scrambled_bytes(const void *data, size_t length, int fd);
