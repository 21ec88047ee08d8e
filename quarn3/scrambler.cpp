// The scrambler: a fixed 39-character key XORed over each block, and the
// integers, blocks and texts of the save file built on it.
#include <scrambler.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// XORs data with a fixed repeating key, so one and the same pass scrambles and unscrambles, and
// builds ints, blocks and texts on top of that. The field functions share restore_error: the first
// fault is kept and later calls then do nothing, so a caller can run a long series of them and
// test it once at the end. Reads must follow the writes in order and size, because each piece
// starts the key afresh.
int restore_error;

namespace {

constexpr char kScrambleKey[kScrambleKeyLength + 1] = "Wt7qLr2vNkZx9pEc4hGm8sBd1yTf6jQa3uHoXw5";
static_assert(sizeof kScrambleKey == kScrambleKeyLength + 1);

constexpr size_t kIntBytes = 4;
constexpr size_t kFieldChunk = 256;  // ints scrambled per write or read of a run of fields

void note_file_error() {
  // A file that simply ends early leaves errno at 0, so EIO stands in; a fault must not be
  // recorded as 0, which means no error.
  if (restore_error == 0) restore_error = errno != 0 ? errno : EIO;
}

}  // namespace

void scramble_block(char *block, size_t size) {
  for (size_t i = 0; i < size; i++) block[i] ^= kScrambleKey[i % kScrambleKeyLength];
}

size_t write_scrambled_bytes(const void *bytes, size_t length, FILE *file) {
  const char *in = static_cast<const char *>(bytes);
  for (size_t i = 0; i < length; i++) {
    char c = static_cast<char>(in[i] ^ kScrambleKey[i % kScrambleKeyLength]);
    // putc gives back the byte as an unsigned value, so a scrambled byte of 0xFF returns 255 and
    // is not mistaken for EOF.
    if (putc_unlocked(c, file) == EOF) return i;
  }
  return length;
}

size_t read_scrambled_bytes(void *buffer, size_t length, FILE *file) {
  size_t got = fread_unlocked(buffer, 1, length, file);
  // Only the bytes that arrived are unscrambled; after a short read the rest of the buffer keeps
  // its old content.
  scramble_block(static_cast<char *>(buffer), got);
  return got;
}

bool write_scrambled(FILE *file, const char *block, size_t size) {
  return write_scrambled_bytes(block, size, file) == size;
}

bool read_scrambled(FILE *file, char *block, size_t size) {
  return read_scrambled_bytes(block, size, file) == size;
}

void mark_restore_bad() {
  if (restore_error == 0) restore_error = kRestoreBadData;
}

void check_field(bool ok) {
  if (!ok) mark_restore_bad();
}

// The bytes of an int as a field of its own holds them, scrambled.
static void scramble_int(int32_t value, char *bytes) {
  // Shifting the unsigned form is well defined for negative values too. 258 gives the bytes 2, 1,
  // 0, 0 before the key is applied.
  uint32_t bits = static_cast<uint32_t>(value);
  for (size_t b = 0; b < kIntBytes; b++)
    bytes[b] = static_cast<char>(static_cast<char>(bits >> (8 * b)) ^ kScrambleKey[b]);
}

static int32_t unscramble_int(const char *bytes) {
  uint32_t bits = 0;
  // Without the unsigned char cast a byte of 0x80 or more would be sign-extended and set all the
  // higher bits.
  for (size_t b = 0; b < kIntBytes; b++)
    bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[b] ^ kScrambleKey[b])) << (8 * b);
  return static_cast<int32_t>(bits);
}

void store_int_field(FILE *file, int32_t value) { store_int_fields(file, &value, 1); }

void store_int_fields(FILE *file, const int32_t *values, size_t count) {
  char chunk[kFieldChunk * kIntBytes];
  // 600 ints go out as 256, 256 and 88. The key restarts at each int, so the chunk limits leave no
  // trace in the file.
  for (size_t done = 0; done < count && restore_error == 0;) {
    size_t n = count - done < kFieldChunk ? count - done : kFieldChunk;
    for (size_t i = 0; i < n; i++) scramble_int(values[done + i], chunk + i * kIntBytes);
    errno = 0;
    if (fwrite_unlocked(chunk, kIntBytes, n, file) != n) note_file_error();
    done += n;
  }
}

void store_char_block(FILE *file, const void *bytes, int32_t length) {
  store_int_field(file, length);
  if (restore_error != 0 || length <= 0) return;
  errno = 0;
  if (write_scrambled_bytes(bytes, static_cast<size_t>(length), file) != static_cast<size_t>(length))
    note_file_error();
}

void store_string_field(FILE *file, const char *text) {
  int32_t size = text != nullptr ? static_cast<int32_t>(strlen(text) + 1) : 0;
  // The size goes out here and again as the block's own length: "abc" becomes 4, 4 and four bytes,
  // null a single 0.
  store_int_field(file, size);
  if (size > 0) store_char_block(file, text, size);
}

// Reads `length` bytes, unscrambled; a short read is an error.
static bool read_piece(FILE *file, void *out, size_t length) {
  if (restore_error != 0) return false;
  errno = 0;
  if (read_scrambled_bytes(out, length, file) == length) return true;
  note_file_error();
  return false;
}

void load_int_field(FILE *file, int32_t *out) { load_int_fields(file, out, 1); }

void load_int_fields(FILE *file, int32_t *out, size_t count) {
  char chunk[kFieldChunk * kIntBytes];
  for (size_t done = 0; done < count && restore_error == 0;) {
    size_t n = count - done < kFieldChunk ? count - done : kFieldChunk;
    errno = 0;
    // A short chunk stores none of its ints, though earlier chunks are already in `out`.
    if (fread_unlocked(chunk, kIntBytes, n, file) != n) return note_file_error();
    for (size_t i = 0; i < n; i++) out[done + i] = unscramble_int(chunk + i * kIntBytes);
    done += n;
  }
}

int32_t read_int_field(FILE *file) {
  int32_t value = 0;
  load_int_field(file, &value);
  return value;
}

void expect_int_field(FILE *file, int32_t expected) {
  int32_t value = read_int_field(file);
  if (restore_error == 0 && value != expected) mark_restore_bad();
}

void load_char_block(FILE *file, void *out, int32_t length) {
  expect_int_field(file, length);
  // A length that differs from the file's has set restore_error by now, so read_piece leaves `out`
  // untouched.
  if (length > 0) read_piece(file, out, static_cast<size_t>(length));
}

void load_text_block(FILE *file, char *out, int32_t length) {
  load_char_block(file, out, length);
  if (restore_error == 0 && length > 0) check_field(out[length - 1] == '\0');
}

void load_string_field(FILE *file, char **out, int32_t size) {
  *out = nullptr;
  int32_t length = read_int_field(file);
  if (restore_error != 0 || length == 0) return;
  // Checked before malloc, so a damaged length cannot ask for more than `size` bytes.
  if (length < 0 || length > size) return mark_restore_bad();
  char *text = static_cast<char *>(malloc(static_cast<size_t>(length)));
  if (text == nullptr) {
    restore_error = kRestoreNoMemory;
    return;
  }
  // This reads the second copy of the size and checks it against the first. On failure the block
  // is freed and *out stays null; otherwise the caller owns it.
  load_text_block(file, text, length);
  if (restore_error != 0) {
    free(text);
    return;
  }
  *out = text;
}
