// The scrambler every byte of the save file and the score file passes
// through, and the stream pieces built on it: integers, byte blocks and texts.
#include <scrambler.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

int stream_error;

namespace {

// The two scrambler keys; neither holds a zero byte before its terminator.
constexpr char kKeyA[] =
    "Dig deep\x8d"
    ", Tremmor\x01"
    "keeps\xa7"
    "its gold\x1f"
    "&bone";
constexpr char kKeyB[] =
    "\xc3"
    "Zalvek\x05"
    "sleeps\x7f"
    " under\x9a"
    "seven hills~!!~";
static_assert(sizeof kKeyA == 40 && sizeof kKeyB == 38);

// The scrambler's stream for one call: both key positions and the running
// sum start afresh on each call, so byte i of every call is XORed with the
// same pad byte i. The pad is worked out at compile time for the lengths
// most calls have and continued on the fly beyond them.
constexpr size_t kPadLength = 2048;

struct KeyState {
  size_t a = 0, b = 0;
  unsigned char sum = 0;

  // The pad byte at the current positions; then steps to the next.
  constexpr unsigned char next() {
    unsigned char ka = static_cast<unsigned char>(kKeyA[a]);
    unsigned char kb = static_cast<unsigned char>(kKeyB[b]);
    unsigned char pad = ka ^ kb ^ sum;
    sum = static_cast<unsigned char>(sum + ka * kb);
    if (kKeyA[++a] == '\0') a = 0;
    if (kKeyB[++b] == '\0') b = 0;
    return pad;
  }
};

struct ScramblerPad {
  unsigned char bytes[kPadLength] = {};
  KeyState after;  // the key state past the precomputed bytes
};

constexpr ScramblerPad make_pad() {
  ScramblerPad pad;
  for (size_t i = 0; i < kPadLength; i++) pad.bytes[i] = pad.after.next();
  return pad;
}

constexpr ScramblerPad kPad = make_pad();

constexpr size_t kFieldChunk = 256;  // ints scrambled per write or read of a run of fields

// Where a call has got to in its stream.
struct Stream {
  size_t index = 0;
  KeyState key;
};

void scramble(Stream &stream, unsigned char *bytes, size_t length) {
  for (size_t i = 0; i < length; i++) {
    if (stream.index < kPadLength) {
      bytes[i] ^= kPad.bytes[stream.index++];
      if (stream.index == kPadLength) stream.key = kPad.after;
    } else {
      bytes[i] ^= stream.key.next();
    }
  }
}

}  // namespace

size_t write_scrambled_bytes(const void *data, size_t length, FILE *file) {
  if (stream_error != 0) {
    errno = stream_error;
    return 0;
  }
  const unsigned char *in = static_cast<const unsigned char *>(data);
  Stream stream;
  unsigned char chunk[1024];
  size_t done = 0;
  while (done < length) {
    size_t n = length - done < sizeof chunk ? length - done : sizeof chunk;
    memcpy(chunk, in + done, n);
    scramble(stream, chunk, n);
    errno = 0;
    size_t written = fwrite_unlocked(chunk, 1, n, file);
    done += written;
    if (written < n) {
      stream_error = errno != 0 ? errno : EIO;
      break;
    }
  }
  return done;
}

size_t read_scrambled_bytes(void *buffer, size_t length, FILE *file) {
  if (stream_error != 0) {
    errno = stream_error;
    return 0;
  }
  errno = 0;
  size_t got = fread_unlocked(buffer, 1, length, file);
  if (got < length) stream_error = errno != 0 ? errno : EIO;
  Stream stream;
  scramble(stream, static_cast<unsigned char *>(buffer), got);
  return got;
}

void mark_stream_bad() {
  if (stream_error == 0) stream_error = kStreamBadData;
}

int32_t read_int_field(FILE *file) {
  int32_t value = 0;
  load_int_field(file, &value);
  return value;
}

void expect_int_field(FILE *file, int32_t expected) {
  int32_t value = read_int_field(file);
  if (stream_error == 0 && value != expected) mark_stream_bad();
}

// A lone field goes byte by byte through the file's own buffer.
void store_int_field(FILE *file, int32_t value) {
  if (stream_error != 0) {
    errno = stream_error;
    return;
  }
  uint32_t bits = static_cast<uint32_t>(value);
  errno = 0;
  for (size_t b = 0; b < 4; b++) {
    if (putc_unlocked(static_cast<unsigned char>(bits >> (8 * b)) ^ kPad.bytes[b], file) == EOF) {
      stream_error = errno != 0 ? errno : EIO;
      return;
    }
  }
}

void store_int_fields(FILE *file, const int32_t *values, size_t count) {
  if (stream_error != 0) {
    errno = stream_error;
    return;
  }
  // Each field is a piece of its own: its bytes take the pad's first four.
  unsigned char chunk[kFieldChunk * 4];
  for (size_t done = 0; done < count;) {
    size_t n = count - done < kFieldChunk ? count - done : kFieldChunk;
    for (size_t i = 0; i < n; i++) {
      uint32_t bits = static_cast<uint32_t>(values[done + i]);
      for (size_t b = 0; b < 4; b++)
        chunk[i * 4 + b] = static_cast<unsigned char>(bits >> (8 * b)) ^ kPad.bytes[b];
    }
    errno = 0;
    if (fwrite_unlocked(chunk, 4, n, file) < n) {
      stream_error = errno != 0 ? errno : EIO;
      return;
    }
    done += n;
  }
}

void load_int_fields(FILE *file, int32_t *out, size_t count) {
  if (stream_error != 0) {
    errno = stream_error;
    return;
  }
  unsigned char chunk[kFieldChunk * 4];
  for (size_t done = 0; done < count;) {
    size_t n = count - done < kFieldChunk ? count - done : kFieldChunk;
    errno = 0;
    if (fread_unlocked(chunk, 4, n, file) < n) {
      stream_error = errno != 0 ? errno : EIO;
      return;
    }
    for (size_t i = 0; i < n; i++) {
      uint32_t bits = 0;
      for (size_t b = 0; b < 4; b++)
        bits |= static_cast<uint32_t>(chunk[i * 4 + b] ^ kPad.bytes[b]) << (8 * b);
      out[done + i] = static_cast<int32_t>(bits);
    }
    done += n;
  }
}

void store_char_block(FILE *file, const void *data, int32_t length) {
  store_int_field(file, length);
  if (length > 0) write_scrambled_bytes(data, static_cast<size_t>(length), file);
}

void store_string_field(FILE *file, const char *text) {
  int32_t length = text != nullptr ? static_cast<int32_t>(strlen(text)) + 1 : 0;
  store_int_field(file, length);
  store_char_block(file, text, length);
}

void load_int_field(FILE *file, int32_t *out) {
  if (stream_error != 0) {
    errno = stream_error;
    return;
  }
  uint32_t bits = 0;
  errno = 0;
  for (size_t b = 0; b < 4; b++) {
    int c = getc_unlocked(file);
    if (c == EOF) {
      stream_error = errno != 0 ? errno : EIO;
      return;
    }
    bits |= static_cast<uint32_t>(static_cast<unsigned char>(c) ^ kPad.bytes[b]) << (8 * b);
  }
  *out = static_cast<int32_t>(bits);
}

void load_string_field(FILE *file, char **out) {
  int32_t size = read_int_field(file);
  if (stream_error != 0) return;
  if (size < 0 || size > kMaxSavedText) return mark_stream_bad();
  expect_int_field(file, size);
  if (stream_error != 0) return;
  if (size == 0) {
    *out = nullptr;
    return;
  }
  char *text = static_cast<char *>(malloc(static_cast<size_t>(size)));
  if (text == nullptr) {
    stream_error = kStreamNoMemory;
    return;
  }
  read_scrambled_bytes(text, static_cast<size_t>(size), file);
  if (stream_error == 0 && text[size - 1] != '\0') mark_stream_bad();
  if (stream_error != 0) {
    free(text);
    return;
  }
  *out = text;
}

void load_text_block(FILE *file, char *out, int32_t length) {
  expect_int_field(file, length);
  if (stream_error != 0) return;
  read_scrambled_bytes(out, static_cast<size_t>(length), file);
  if (stream_error == 0 && out[length - 1] != '\0') mark_stream_bad();
}
