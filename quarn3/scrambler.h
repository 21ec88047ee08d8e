// The scrambler of the save and score files and its stream pieces: blocks,
// integers and texts. Every block is scrambled on its own, from the first
// character of the key, so a file reads back only in the pieces in which it
// was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr size_t kScrambleKeyLength = 39;

// The first fault of the state's scrambled reads and writes since it was last
// cleared: kRestoreBadData for a wrong tag, count, length or value, an errno
// value for a failed or short read or write. While it is set the field
// readers and writers below store and write nothing.
extern int restore_error;
constexpr int kRestoreBadData = 42;
constexpr int kRestoreNoMemory = 12;

// XORs `size` bytes with the key, starting again at its first character.
void scramble_block(char *block, size_t size);
// Writes a scrambled copy of the bytes, stopping at the first byte not
// written; the number written.
size_t write_scrambled_bytes(const void *bytes, size_t length, FILE *file);
// Reads up to `length` bytes and unscrambles them; the number read.
size_t read_scrambled_bytes(void *buffer, size_t length, FILE *file);
// The score file's blocks: false at the first byte not written or on a short read.
bool write_scrambled(FILE *file, const char *block, size_t size);
bool read_scrambled(FILE *file, char *block, size_t size);

// Sets restore_error to kRestoreBadData unless an error is already set.
void mark_restore_bad();
// Marks the state bad unless `ok`.
void check_field(bool ok);

// Writers: an int is 4 bytes, least significant first; a block its length
// and its bytes; a text its size with the terminator (0 for none) and then
// a block of that size.
void store_int_field(FILE *file, int32_t value);
void store_char_block(FILE *file, const void *bytes, int32_t length);
void store_string_field(FILE *file, const char *text);
// Writes `count` ints as that many fields, in one write: the same bytes as a
// store_int_field for each.
void store_int_fields(FILE *file, const int32_t *values, size_t count);

// Readers; a short read sets restore_error, and after an error nothing more
// is stored.
void load_int_field(FILE *file, int32_t *out);
// Reads `count` ints written as separate fields, in one read.
void load_int_fields(FILE *file, int32_t *out, size_t count);
// An int, 0 after an error.
int32_t read_int_field(FILE *file);
// An int that must be `expected` (a tag or a fixed count).
void expect_int_field(FILE *file, int32_t expected);
// A block that must be `length` bytes long, into `out`.
void load_char_block(FILE *file, void *out, int32_t length);
// A block of `length` bytes that must end in its terminator.
void load_text_block(FILE *file, char *out, int32_t length);
// A text of at most `size` bytes with its terminator into a new block of
// malloc, or none for a size of 0.
void load_string_field(FILE *file, char **out, int32_t size);
