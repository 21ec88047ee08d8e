// The scrambler every byte of the save file and the score file passes
// through, and the stream pieces built on it: 32-bit integers, byte blocks
// and texts. State, save and scores use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The first error met by a scrambled read or write since the last reset: an
// errno value, kStreamNoMemory, or kStreamBadData for a wrong marker, count,
// length or index. While it is set scrambled reads and writes do nothing.
extern int stream_error;
constexpr int kStreamNoMemory = 12;
constexpr int kStreamBadData = 42;

constexpr int32_t kMaxSavedText = 1024;  // a text's size with its terminator

// Scrambles `length` bytes into `file`; the number of bytes written. The key
// positions and the running sum restart on every call, so a file reads back
// only in the pieces in which it was written.
size_t write_scrambled_bytes(const void *data, size_t length, FILE *file);
// Reads and unscrambles `length` bytes in one piece; the number of bytes
// read. A short read, the end of the file included, sets stream_error.
size_t read_scrambled_bytes(void *buffer, size_t length, FILE *file);

// Sets stream_error to kStreamBadData unless an error is already set.
void mark_stream_bad();

// Writers of one piece each.
void store_int_field(FILE *file, int32_t value);
void store_char_block(FILE *file, const void *data, int32_t length);
void store_string_field(FILE *file, const char *text);

// Writes `count` ints as that many separate fields, in few writes: the same
// bytes as a store_int_field for each.
void store_int_fields(FILE *file, const int32_t *values, size_t count);

// Readers; each sets stream_error on the first fault, and after an error
// nothing more is stored.
void load_int_field(FILE *file, int32_t *out);
// Reads `count` ints written as separate fields; a short read sets
// stream_error and leaves the rest of `out` as it was.
void load_int_fields(FILE *file, int32_t *out, size_t count);
// An int, 0 after an error.
int32_t read_int_field(FILE *file);
// Reads an int that must equal `expected`.
void expect_int_field(FILE *file, int32_t expected);
// A text of at most kMaxSavedText bytes into a new block; null for size 0.
void load_string_field(FILE *file, char **out);
// A byte block of exactly `length` bytes whose last byte is the terminator.
void load_text_block(FILE *file, char *out, int32_t length);
