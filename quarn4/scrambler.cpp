// The scrambler key, the field scrambler and the stream pieces built on it.
#include <scrambler.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// The game's own key, shared by the save file and the score file.
constexpr uint8_t kKey[kScrambleKeySize] = {
    0x5b, 0x13, 0xc7, 0x2e, 0x91, 0x4a, 0xf0, 0x68, 0x3d, 0xb2, 0x07, 0xe4, 0x79, 0x26,
    0xad, 0x58, 0x1f, 0xc3, 0x8e, 0x35, 0x62, 0xd9, 0x0c, 0xa7, 0x4e, 0xf5, 0x9b, 0x30,
    0x6a, 0x17, 0xbc, 0x83, 0x29, 0xde, 0x74, 0x45, 0xe8, 0x1a, 0x96, 0x5d,
};

// Blocks are scrambled through a buffer of whole key lengths, so the key
// position of every chunk starts at the key's first byte.
constexpr size_t kChunk = kScrambleKeySize * 64;

// Ints stored as pieces of their own go through a buffer of this many.
constexpr size_t kFieldChunk = 256;
// Ints are stored in four bytes, lowest first, whatever the machine's own byte order.
constexpr size_t kIntBytes = 4;

}  // namespace

// XOR undoes itself, so the same call scrambles and unscrambles. The key starts again every
// kScrambleKeySize bytes from `data`, so both calls must begin at the same byte of a piece.
void scramble_field(uint8_t *data, size_t length) {
  for (size_t start = 0; start < length; start += kScrambleKeySize) {
    size_t n = length - start < kScrambleKeySize ? length - start : kScrambleKeySize;
    for (size_t i = 0; i < n; i++)
      data[start + i] = static_cast<uint8_t>(data[start + i] ^ kKey[i]);
  }
}

// These three are shared by all readers and writers. The first fault stays until reset_stream, and
// calls after it do no more input or output, so a caller may run a whole series and test once at
// the end.
StreamFault stream_fault;
int stream_errno;
char stream_message[kStreamMessageSize];

void reset_stream() {
  stream_fault = StreamFault::none;
  stream_errno = 0;
  stream_message[0] = '\0';
}

void fail_stream(StreamFault fault) {
  // Later faults are mostly results of the first, so the first is kept.
  if (stream_fault == StreamFault::none) stream_fault = fault;
}

void refuse_stream(const char *format, ...) {
  // A message is set only together with its own fault, so it cannot describe a different one.
  if (stream_fault != StreamFault::none) return;
  stream_fault = StreamFault::bad_data;
  va_list args;
  va_start(args, format);
  vsnprintf(stream_message, sizeof stream_message, format, args);
  va_end(args);
}

void check_stream(bool ok) {
  // This only records the fault; the caller runs on and must test the stream itself.
  if (!ok) fail_stream(StreamFault::bad_data);
}

namespace {

void fail_write() {
  // errno is saved at once, before another call can change it; write_save_file reports it.
  stream_errno = errno != 0 ? errno : EIO;
  fail_stream(StreamFault::write_failed);
}

// A short piece (at most a key's length) goes byte by byte through the
// file's own buffer: the same bytes as one scrambled write of the piece.
void put_piece(const uint8_t *bytes, size_t length, FILE *file) {
  // kKey is indexed without wrapping, which is why a piece may not be longer than the key.
  if (!stream_good()) return;
  for (size_t i = 0; i < length; i++)
    if (putc_unlocked(bytes[i] ^ kKey[i], file) == EOF) return fail_write();
}

// Reads a short piece byte by byte; a short read is a fault and leaves
// `bytes` zeroed.
void get_piece(uint8_t *bytes, size_t length, FILE *file) {
  size_t got = 0;
  // On a stream already at fault nothing is read, `got` stays 0 and the piece comes back zeroed.
  // If two of four bytes arrive, those two are zeroed as well.
  if (stream_good())
    for (int c; got < length && (c = getc_unlocked(file)) != EOF; got++)
      bytes[got] = static_cast<uint8_t>(c ^ kKey[got]);
  if (got == length) return;
  fail_stream(StreamFault::short_read);
  memset(bytes, 0, length);
}

}  // namespace

void write_scrambled_bytes(const void *data, size_t length, FILE *file) {
  if (!stream_good()) return;
  const uint8_t *bytes = static_cast<const uint8_t *>(data);
  // The caller's data is const, so it is scrambled in a copy.
  uint8_t chunk[kChunk];
  for (size_t done = 0; done < length;) {
    size_t n = length - done < kChunk ? length - done : kChunk;
    memcpy(chunk, bytes + done, n);
    scramble_field(chunk, n);
    if (fwrite_unlocked(chunk, 1, n, file) != n) return fail_write();
    done += n;
  }
}

void read_scrambled_bytes(void *buffer, size_t length, FILE *file) {
  uint8_t *bytes = static_cast<uint8_t *>(buffer);
  if (stream_good() && fread_unlocked(bytes, 1, length, file) == length) {
    // The pieces match those of write_scrambled_bytes, each beginning at the key's first byte.
    for (size_t done = 0; done < length; done += kChunk)
      scramble_field(bytes + done, length - done < kChunk ? length - done : kChunk);
    return;
  }
  fail_stream(StreamFault::short_read);
  // The caller's buffer holds zeros instead of half-read or still scrambled bytes.
  memset(bytes, 0, length);
}

void store_int_fields(FILE *file, const int32_t *values, size_t count) {
  // The bytes equal those of store_int_field called for each value, so either reader can be used.
  // A byte block differs: there the second int would take the key's next four bytes.
  if (!stream_good()) return;
  // Each value is a piece of its own: its bytes take the key's first four.
  uint8_t chunk[kFieldChunk * kIntBytes];
  for (size_t done = 0; done < count;) {
    size_t n = count - done < kFieldChunk ? count - done : kFieldChunk;
    for (size_t i = 0; i < n; i++) {
      uint32_t v = static_cast<uint32_t>(values[done + i]);
      for (size_t b = 0; b < kIntBytes; b++)
        chunk[i * kIntBytes + b] = static_cast<uint8_t>((v >> (8 * b)) ^ kKey[b]);
    }
    if (fwrite_unlocked(chunk, kIntBytes, n, file) != n) return fail_write();
    done += n;
  }
}

// `sound` may be null; otherwise it judges each value. Unlike the block readers this one does not
// zero `out` after a fault: values already read stay, including the rejected one, so the stream
// must be tested before they are used.
void load_int_fields(FILE *file, int32_t *out, size_t count, bool (*sound)(int32_t)) {
  uint8_t chunk[kFieldChunk * kIntBytes];
  for (size_t done = 0; done < count && stream_good();) {
    size_t n = count - done < kFieldChunk ? count - done : kFieldChunk;
    size_t got = fread_unlocked(chunk, kIntBytes, n, file);
    for (size_t i = 0; i < got; i++) {
      uint32_t v = 0;
      for (size_t b = 0; b < kIntBytes; b++)
        v |= static_cast<uint32_t>(chunk[i * kIntBytes + b] ^ kKey[b]) << (8 * b);
      out[done + i] = static_cast<int32_t>(v);
      if (sound != nullptr && !sound(out[done + i])) return fail_stream(StreamFault::bad_data);
    }
    // fread counts whole ints, so a value cut off by the file's end is not stored. The fault ends
    // the loop.
    if (got < n) fail_stream(StreamFault::short_read);
    done += n;
  }
}

void store_flag_byte(FILE *file, bool value) { store_byte_field(file, value ? 1 : 0); }

void store_byte_field(FILE *file, uint8_t value) { put_piece(&value, 1, file); }

void store_short_field(FILE *file, int16_t value) {
  // Going through unsigned gives negative values a fixed form: -2 becomes 0xfffe, stored as fe ff
  // before scrambling.
  uint16_t v = static_cast<uint16_t>(value);
  uint8_t bytes[2] = {static_cast<uint8_t>(v & 0xff), static_cast<uint8_t>(v >> 8)};
  put_piece(bytes, sizeof bytes, file);
}

void store_int_field(FILE *file, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  uint8_t bytes[kIntBytes];
  // Lowest byte first: 258 becomes 02 01 00 00 before scrambling.
  for (size_t i = 0; i < kIntBytes; i++) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
  put_piece(bytes, sizeof bytes, file);
}

void store_byte_block(FILE *file, const void *data, size_t length) {
  write_scrambled_bytes(data, length, file);
}

void store_string_field(FILE *file, const char *text) {
  // Length 0 stands for null. An empty text has length 1 for its terminator, so the two stay
  // distinct; "abc" is stored as 4 and then four bytes.
  if (text == nullptr) {
    store_int_field(file, 0);
    return;
  }
  size_t length = strlen(text) + 1;
  store_int_field(file, static_cast<int32_t>(length));
  write_scrambled_bytes(text, length, file);
}

uint8_t load_char_field(FILE *file) {
  uint8_t value = 0;
  get_piece(&value, 1, file);
  return value;
}

uint8_t load_flag_byte(FILE *file) {
  uint8_t value = load_char_field(file);
  // Any byte but 0 and 1 is a fault, which catches a reader out of step with the file.
  check_stream(value <= 1);
  return stream_good() ? value : 0;
}

int16_t load_short_field(FILE *file) {
  uint8_t bytes[2];
  get_piece(bytes, sizeof bytes, file);
  // After a fault both bytes are zero, so the result is 0.
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

int32_t load_int_field(FILE *file) {
  uint8_t bytes[kIntBytes];
  get_piece(bytes, sizeof bytes, file);
  uint32_t v = 0;
  for (size_t i = 0; i < kIntBytes; i++) v |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return static_cast<int32_t>(v);
}

void load_byte_block(FILE *file, void *out, size_t length) {
  read_scrambled_bytes(out, length, file);
}

void load_text_block(FILE *file, char *out, size_t length) {
  read_scrambled_bytes(out, length, file);
  // Without a terminator inside the block, later string calls would run past its end.
  check_stream(memchr(out, '\0', length) != nullptr);
  if (!stream_good()) memset(out, 0, length);
}

// `size` counts the terminator. The caller owns the returned memory and releases it with free.
// Null means either a stored null or a fault, and only the stream's state tells which.
char *load_string_field(FILE *file, size_t size) {
  int32_t length = load_int_field(file);
  if (!stream_good() || length == 0) return nullptr;
  // The length comes from the file, so it is checked before it sizes an allocation.
  if (length < 0 || static_cast<size_t>(length) > size) {
    refuse_stream("Text of %d bytes is longer than %zu.\n", length, size);
    return nullptr;
  }
  char *text = static_cast<char *>(malloc(static_cast<size_t>(length)));
  if (text == nullptr) {
    fail_stream(StreamFault::no_memory);
    return nullptr;
  }
  // After a failed read the block is all zeros, so strlen in the check below still stops inside
  // it.
  read_scrambled_bytes(text, static_cast<size_t>(length), file);
  // The text ends at its last byte, and nowhere before.
  check_stream(text[length - 1] == '\0' && strlen(text) + 1 == static_cast<size_t>(length));
  if (!stream_good()) {
    free(text);
    return nullptr;
  }
  return text;
}
