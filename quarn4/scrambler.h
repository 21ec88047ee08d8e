// The scrambler every byte of the save file and the score file passes
// through, and the stream pieces built on it: flags, bytes, shorts, ints,
// byte blocks and texts. Each piece is one scrambled call, and the key
// restarts at every call, so a file reads back only in the pieces in which
// it was written. State, save and scores use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr size_t kScrambleKeySize = 40;

// Scrambles or unscrambles `length` bytes in place (the same operation).
void scramble_field(uint8_t *data, size_t length);

// The first fault of the scrambled stream since reset_stream; while one is
// set, reads and writes do nothing and reads give zeros.
enum class StreamFault { none, write_failed, short_read, bad_data, no_memory };
extern StreamFault stream_fault;
extern int stream_errno;  // the system's error of a failed write
constexpr size_t kStreamMessageSize = 160;
// What a reader said about the fault it found (may be empty).
extern char stream_message[kStreamMessageSize];

void reset_stream();
inline bool stream_good() { return stream_fault == StreamFault::none; }
// Records `fault` unless one is set already.
void fail_stream(StreamFault fault);
// Records bad data with the reader's message, unless a fault is set already.
void refuse_stream(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Records bad data unless `ok`.
void check_stream(bool ok);

// Writes `length` bytes scrambled as one piece.
void write_scrambled_bytes(const void *data, size_t length, FILE *file);
// Reads `length` bytes as one piece and unscrambles them; a short read is a
// fault and leaves `buffer` zeroed.
void read_scrambled_bytes(void *buffer, size_t length, FILE *file);

// Writes `count` ints, each a piece of its own, in few writes: the same
// bytes as a store_int_field for each.
void store_int_fields(FILE *file, const int32_t *values, size_t count);
// Reads `count` ints written as pieces of their own, as that many
// load_int_field calls would, each checked by `sound` (when given) as it
// is read: the first unsound value is bad data, a short read a fault.
void load_int_fields(FILE *file, int32_t *out, size_t count, bool (*sound)(int32_t));

// Writers, one piece each; numbers little-endian.
void store_flag_byte(FILE *file, bool value);
void store_byte_field(FILE *file, uint8_t value);
void store_short_field(FILE *file, int16_t value);
void store_int_field(FILE *file, int32_t value);
void store_byte_block(FILE *file, const void *data, size_t length);
// An int of the length with the terminator (0 for none), then the text.
void store_string_field(FILE *file, const char *text);

// Readers; each gives 0 once a fault is set.
uint8_t load_char_field(FILE *file);
// A flag: 0 or 1, anything else is bad data.
uint8_t load_flag_byte(FILE *file);
int16_t load_short_field(FILE *file);
int32_t load_int_field(FILE *file);
void load_byte_block(FILE *file, void *out, size_t length);
// A block of `length` bytes that must hold its terminator.
void load_text_block(FILE *file, char *out, size_t length);
// A text of at most `size` bytes with its terminator into new memory (free
// it with free); none for length 0, or after a fault.
char *load_string_field(FILE *file, size_t size);
