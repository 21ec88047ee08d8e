// The fields, records and level sections of a saved state, shared in the same
// form by the advanced games. Integers go out little-endian whatever the
// host; every field is scrambled on its own, from the key's first byte.
#include <advanced/scrambler.h>
#include <advanced/state_fields.h>
#include <curses.h>
#include <lists.h>
#include <records.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

// Turns game records into a flat stream of small scrambled fields and back again. Each store
// function has a load partner that must take the same fields in the same order and sizes. Errors
// stay set once raised, so callers can run a chain of fields and test the result at the end;
// nothing here clears the flags. Pointers are saved as positions in lists or tables, so the lists
// they refer to must be loaded first. Fields pass through shared buffers while buffering is on,
// and otherwise go straight to the descriptor.
int32_t write_error = 0;
// Raised when bytes were read but break a rule of the format, such as a wrong tag or a count out
// of range.
int32_t format_error = 0;
// Raised when a read fails or ends early, or when there is no memory for a string.
int32_t read_error = 0;

namespace {

// Written for a null pointer or a record that is not found; the index loaders take negative values
// as "none".
constexpr int32_t kNoPosition = -1;
constexpr size_t kReadChunk = 4096;

// On a little-endian host the bytes of a word are copied as they are.
constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;

// Writes the low `size` bytes, at most four: 0x1234 with size 2 becomes 34 12.
void put_le(unsigned char *bytes, uint32_t value, size_t size) {
  if constexpr (kLittleEndianHost) {
    memcpy(bytes, &value, size);
  } else {
    for (size_t i = 0; i < size; i++) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  }
}

// Bytes beyond `size` stay zero, so a short field comes back unsigned and its caller restores the
// sign by a cast.
uint32_t get_le(const unsigned char *bytes, size_t size) {
  uint32_t value = 0;
  if constexpr (kLittleEndianHost) {
    memcpy(&value, bytes, size);
  } else {
    for (size_t i = 0; i < size; i++) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  }
  return value;
}

// While a buffered write is open, the scrambled fields gather here and go
// out in one write; while a buffered read is open, the rest of the file is
// here, still scrambled, and each field is taken from it. Either way every
// field starts at key byte 0, as with one call of the scrambler per field.
// Both buffers keep their size from file to file: output_used says how
// much of the output this save has filled, input_size how much of the input
// the file filled.
bool buffering_output = false;
std::vector<char> output_buffer;
size_t output_used = 0;
bool buffering_input = false;
std::vector<char> input_buffer;
size_t input_size = 0;
size_t input_at = 0;
// One line of window cells, kept from window to window.
std::vector<chtype> cell_line;
constexpr size_t kFirstBufferSize = 1 << 16;
constexpr size_t kCellBytes = 4;

// Copies `length` bytes from `from` to `to` scrambled (or unscrambled: the
// same) from key byte 0.
void scramble_copy(char *to, const char *from, size_t length) {
  // A whole turn of the key at a time.
  for (size_t done = 0; done < length; done += kScrambleKeyLength) {
    const size_t n = std::min(length - done, kScrambleKeyLength);
    for (size_t i = 0; i < n; i++)
      to[done + i] = static_cast<char>(from[done + i] ^ scramble_key[i]);
  }
}

// Doubling keeps regrowth rare, but one large request can need more: with 65536 bytes, 60000 of
// them used, a request for 100000 gives 160000 rather than 131072.
void grow_output(size_t length) {
  output_buffer.resize(
      std::max({output_buffer.size() * 2, output_used + length, kFirstBufferSize}));
}

// The next `length` bytes of the output buffer, grown when it is full.
inline char *output_room(size_t length) {
  // Growing may move the buffer, so the pointer returned is good only until the next call.
  if (output_buffer.size() - output_used < length) grow_output(length);
  char *at = output_buffer.data() + output_used;
  output_used += length;
  return at;
}

// The next `length` bytes of the input buffer, or null (and nothing taken)
// when fewer are left.
const char *input_room(size_t length) {
  // Compares with what is left instead of adding to input_at, so a huge length cannot wrap past
  // the test.
  if (input_size - input_at < length) return nullptr;
  const char *at = input_buffer.data() + input_at;
  input_at += length;
  return at;
}

// The first four key bytes as one little-endian word: a field of up to four
// bytes is scrambled by an exclusive-or with it.
uint32_t first_key_word() {
  // Reading the key in the same byte order as the fields makes the word-wide exclusive-or match
  // the byte-by-byte one on either kind of host.
  return get_le(reinterpret_cast<const unsigned char *>(scramble_key), kCellBytes);
}

// A word of `size` bytes, little-endian, scrambled with `key` (the first key
// word) into `to`.
void put_scrambled_word(char *to, uint32_t value, size_t size, uint32_t key) {
  put_le(reinterpret_cast<unsigned char *>(to), value ^ key, size);
}

uint32_t get_scrambled_word(const char *from, size_t size, uint32_t key) {
  // The exclusive-or leaves key bits above a short field, and the mask removes them: size 1 keeps
  // 0xFF, size 2 keeps 0xFFFF. Four bytes are a separate case because shifting a 32-bit value by
  // 32 is undefined.
  const uint32_t mask = size >= kCellBytes ? ~0U : (1U << (8 * size)) - 1;
  return (get_le(reinterpret_cast<const unsigned char *>(from), size) ^ key) & mask;
}

// One read of up to `length` bytes, unscrambled; the count read.
size_t take_bytes(int fd, void *buffer, size_t length) {
  if (!buffering_input) {
    const int got = read_scrambled_bytes(buffer, length, fd);
    // An error and the end of the file both count as zero bytes, so callers only need to test for
    // a short read.
    return got > 0 ? static_cast<size_t>(got) : 0;
  }
  const size_t n = std::min(length, input_size - input_at);
  scramble_copy(static_cast<char *>(buffer), input_buffer.data() + input_at, n);
  input_at += n;
  return n;
}

// One read of exactly `length` bytes; a short one sets read_error.
bool read_exact(int fd, void *buffer, size_t length) {
  // After an earlier failure nothing more is read and the buffer keeps its contents.
  if (state_read_failed()) return false;
  if (length == 0) return true;
  if (take_bytes(fd, buffer, length) != length) {
    read_error = 1;
    return false;
  }
  return true;
}

// One read of a word of `size` bytes, whatever the error flags say; false
// (with what was there taken) when it is cut short.
bool take_word(int fd, uint32_t *value, size_t size) {
  // When too few bytes are left, input_room takes none and take_bytes below uses up the remainder,
  // which then shows as a short read.
  const char *at = buffering_input ? input_room(size) : nullptr;
  if (at != nullptr) {
    *value = get_scrambled_word(at, size, first_key_word());
    return true;
  }
  unsigned char bytes[4] = {};
  if (take_bytes(fd, bytes, size) != size) return false;
  *value = get_le(bytes, size);
  return true;
}

// Unlike take_word, this stops at an earlier error and records a new one.
bool read_word(int fd, uint32_t *value, size_t size) {
  if (state_read_failed()) return false;
  if (!take_word(fd, value, size)) {
    read_error = 1;
    return false;
  }
  return true;
}

int store_word(int fd, uint32_t value, size_t size) {
  // With an error already set, the value falls through to store_byte_block, which writes nothing
  // and returns the error.
  if (buffering_output && write_error == 0) {
    put_scrambled_word(output_room(size), value, size, first_key_word());
    return 0;
  }
  unsigned char bytes[4];
  put_le(bytes, value, size);
  return store_byte_block(fd, bytes, size);
}

// Standout is the only attribute let through: a standout 'A' passes, while a tab or a bold 'A'
// does not.
bool is_printable_cell(chtype cell) {
  const chtype ch = cell & A_CHARTEXT;
  return (cell & ~(A_CHARTEXT | A_STANDOUT)) == 0 && ch >= ' ' && ch <= '~';
}

int load_item_record(int fd, ItemRec *item, int depth);

// Items hold lists of items, so this and load_item_record call each other. The depth starts at 0
// for the outer list and grows by one for each container.
int load_item_list_at(int fd, ListNode **list, int depth) {
  *list = nullptr;
  int32_t count = 0;
  if (expect_section_tag(fd, SAVE_ITEM_LIST) || load_count(fd, &count, kMostSavedEntries))
    return state_read_failed();
  // Bounds the recursion a file can cause. An empty list is still accepted one level beyond the
  // limit, since the deepest item allowed must store its empty contents too.
  if (count > 0 && depth > kMostItemNesting) return refuse_state();
  ListNode *last = nullptr;
  // Each node is linked before its record is read, so after a failure the partly built list can
  // still be reached through *list.
  for (int32_t i = 0; i < count && !state_read_failed(); i++)
    load_item_record(fd, static_cast<ItemRec *>(append_new_node(list, &last, sizeof(ItemRec))),
                     depth);
  return state_read_failed();
}

// The fields follow the order of store_item_record exactly. Results in between are ignored because
// a failure turns the later loads into no-ops.
int load_item_record(int fd, ItemRec *item, int depth) {
  if (expect_section_tag(fd, SAVE_ITEM)) return 1;
  load_int_field(fd, &item->class_char);
  load_coord_field(fd, &item->pos);
  load_char_field(fd, &item->launcher);
  load_text_block(fd, item->hit_dice, sizeof item->hit_dice);
  load_text_block(fd, item->thrown_dice, sizeof item->thrown_dice);
  load_item_list_at(fd, &item->contents, depth + 1);
  load_int_field(fd, &item->count);
  load_int_field(fd, &item->kind_index);
  load_int_field(fd, &item->hit_bonus);
  load_int_field(fd, &item->damage_bonus);
  load_int_field(fd, &item->value);
  load_long_field(fd, &item->item_flags);
  load_int_field(fd, &item->group);
  load_int_field(fd, &item->weight);
  load_text_block(fd, item->label, sizeof item->label);
  return state_read_failed();
}

}  // namespace

// Start with both *list and *last null. Appending keeps the file's order, which matters because
// other fields refer to records by their position in the list.
void *append_new_node(ListNode **list, ListNode **last, size_t size) {
  ListNode *node = new_list_node(size);
  if (*last == nullptr)
    *list = node;
  else
    (*last)->next = node;
  node->prev = *last;
  *last = node;
  return node->data;
}

int state_read_failed() { return format_error != 0 || read_error != 0 ? 1 : 0; }

// Returns 1 so that a loader can refuse the file and report failure in one statement.
int refuse_state() {
  format_error = 1;
  return 1;
}

int store_byte_block(int fd, const void *data, size_t length) {
  // An empty block is not an error; it reports whatever state the writes are in.
  if (write_error != 0 || length == 0) return write_error;
  if (buffering_output) {
    scramble_copy(output_room(length), static_cast<const char *>(data), length);
    return 0;
  }
  if (write_scrambled_bytes(data, length, fd) != static_cast<int>(length)) write_error = 1;
  return write_error;
}

// From here fields only gather in memory and reach the file when finish_buffered_output is called.
// The buffer's memory is kept for the next save.
void begin_buffered_output() {
  output_used = 0;
  buffering_output = true;
}

int finish_buffered_output(int fd) {
  buffering_output = false;
  size_t done = 0;
  // A write may accept only part of the data, so the loop resumes after the bytes that went out.
  // If an earlier field failed, nothing is written.
  while (write_error == 0 && done < output_used) {
    const ssize_t n = write(fd, output_buffer.data() + done, output_used - done);
    // A count of zero is a failure too, as retrying without progress might never end.
    if (n <= 0)
      write_error = 1;
    else
      done += static_cast<size_t>(n);
  }
  output_used = 0;
  return write_error;
}

// Reads from the descriptor's current position to the end of the file. More than `most` bytes is a
// format error, which also limits how far the buffer can grow.
int begin_buffered_input(int fd, size_t most) {
  input_size = 0;
  input_at = 0;
  for (;;) {
    // Each read fills what the buffer has room for, at least a chunk.
    if (input_buffer.size() - input_size < kReadChunk)
      input_buffer.resize(
          std::max({input_buffer.size() * 2, input_size + kReadChunk, kFirstBufferSize}));
    const ssize_t n = read(fd, input_buffer.data() + input_size, input_buffer.size() - input_size);
    if (n < 0) read_error = 1;
    if (n <= 0) break;
    // Tested before the bytes are counted, so input_size never exceeds `most`.
    if (input_size + static_cast<size_t>(n) > most) {
      format_error = 1;
      break;
    }
    input_size += static_cast<size_t>(n);
  }
  // Buffering is switched on even after a failure, so end_buffered_input ends it in both cases.
  buffering_input = true;
  return state_read_failed();
}

void end_buffered_input() {
  buffering_input = false;
  input_size = 0;
  input_at = 0;
}

int store_int_field(int fd, int32_t value) {
  return store_word(fd, static_cast<uint32_t>(value), 4);
}

int store_short_field(int fd, int16_t value) {
  // Going through uint16_t stops the sign from spreading into the upper bytes: -1 is passed on as
  // 0xFFFF.
  return store_word(fd, static_cast<uint16_t>(value), 2);
}

int store_char_field(int fd, char value) {
  return store_word(fd, static_cast<unsigned char>(value), 1);
}

int store_flag_byte(int fd, bool value) { return store_char_field(fd, value ? 1 : 0); }

// The length includes the terminator, so null is 0 and an empty string is 1. It goes out twice:
// load_string_field sizes its memory by the first, and load_char_block checks the second. "cat" is
// stored as 4, 4 and four bytes.
int store_string_field(int fd, const char *text) {
  const int32_t length = text == nullptr ? 0 : static_cast<int32_t>(strlen(text) + 1);
  store_int_field(fd, length);
  store_int_field(fd, length);
  if (length > 0) store_byte_block(fd, text, static_cast<size_t>(length));
  return write_error;
}

int store_coord_field(int fd, GridPos pos) {
  store_int_field(fd, pos.x);
  return store_int_field(fd, pos.y);
}

// The count must precede the entries, so the list is walked once to count and again to write.
int store_coord_list(int fd, const ListNode *list) {
  int32_t count = 0;
  for (const ListNode *node = list; node != nullptr; node = node->next) count++;
  store_int_field(fd, static_cast<int32_t>(SAVE_POSITIONS));
  store_int_field(fd, count);
  for (const ListNode *node = list; node != nullptr; node = node->next)
    store_coord_field(fd, *static_cast<const GridPos *>(node->data));
  return write_error;
}

// The array must hold kSavedIntArray values; the length is written so that the loader can check
// it.
int store_int_array(int fd, const int32_t *values) {
  store_int_field(fd, kSavedIntArray);
  for (int i = 0; i < kSavedIntArray; i++) store_int_field(fd, values[i]);
  return write_error;
}

int store_long_array(int fd, const uint32_t *values) {
  store_int_field(fd, kSavedIntArray);
  for (int i = 0; i < kSavedIntArray; i++) store_int_field(fd, static_cast<int32_t>(values[i]));
  return write_error;
}

// Compares pointers, not text: a name counts only if it is the table's own pointer, and an equal
// string stored elsewhere is saved as -1.
int store_table_index(int fd, const char *name, const char *const *table, int size) {
  int32_t index = kNoPosition;
  for (int i = 0; i < size && name != nullptr; i++)
    if (table[i] == name) {
      index = i;
      break;
    }
  return store_int_field(fd, index);
}

// Finds the record by address; two records with equal contents remain distinct.
int32_t list_index_of(const ListNode *list, const void *record) {
  if (record == nullptr) return kNoPosition;
  int32_t index = 0;
  for (const ListNode *node = list; node != nullptr; node = node->next, index++)
    if (node->data == record) return index;
  return kNoPosition;
}

int store_list_index(int fd, const ListNode *list, const void *record) {
  return store_int_field(fd, list_index_of(list, record));
}

// On failure *value is left alone, so whatever the caller had there survives.
int load_int_field(int fd, int32_t *value) {
  uint32_t word = 0;
  if (read_word(fd, &word, 4)) *value = static_cast<int32_t>(word);
  return state_read_failed();
}

int load_long_field(int fd, uint32_t *value) {
  read_word(fd, value, 4);
  return state_read_failed();
}

int load_short_field(int fd, int16_t *value) {
  uint32_t word = 0;
  // The cast through uint16_t brings the sign back: 0xFFFF becomes -1.
  if (read_word(fd, &word, 2)) *value = static_cast<int16_t>(static_cast<uint16_t>(word));
  return state_read_failed();
}

int load_char_field(int fd, char *value) {
  uint32_t byte = 0;
  if (read_word(fd, &byte, 1)) *value = static_cast<char>(byte);
  return state_read_failed();
}

int load_flag_byte(int fd, bool *value) {
  uint32_t byte = 0;
  if (read_word(fd, &byte, 1)) *value = byte != 0;
  return state_read_failed();
}

int load_byte_block(int fd, void *buffer, size_t length) {
  read_exact(fd, buffer, length);
  return state_read_failed();
}

// Used for fixed arrays that hold text. A terminator must lie somewhere inside, or later string
// calls would run past the array.
int load_text_block(int fd, char *buffer, size_t length) {
  if (read_exact(fd, buffer, length) && memchr(buffer, '\0', length) == nullptr) refuse_state();
  return state_read_failed();
}

int load_char_block(int fd, char *buffer, int32_t expected) {
  int32_t length = 0;
  if (load_int_field(fd, &length)) return 1;
  if (length != expected) return refuse_state();
  read_exact(fd, buffer, static_cast<size_t>(length));
  return state_read_failed();
}

// On success the caller owns the text, which comes from malloc, or null if null was saved. `most`
// leaves out the terminator: with 10, a stored length of 11 is accepted and 12 is refused. On
// failure *text is not changed.
int load_string_field(int fd, char **text, size_t most) {
  int32_t length = 0;
  if (load_int_field(fd, &length)) return 1;
  if (length < 0 || static_cast<size_t>(length) > most + 1) return refuse_state();
  if (length == 0) {
    // A null string also has its length stored twice; the second zero must be consumed or the next
    // field would start four bytes early.
    int32_t again = 0;
    if (load_int_field(fd, &again) == 0 && again != 0) refuse_state();
    *text = nullptr;
    return state_read_failed();
  }
  char *kept = static_cast<char *>(malloc(static_cast<size_t>(length)));
  if (kept == nullptr) {
    read_error = 1;
    return 1;
  }
  // The text must end at its last byte and nowhere before.
  if (load_char_block(fd, kept, length) == 0 &&
      memchr(kept, '\0', static_cast<size_t>(length)) != kept + length - 1)
    refuse_state();
  if (state_read_failed()) {
    free(kept);
    return 1;
  }
  *text = kept;
  return 0;
}

int load_coord_field(int fd, GridPos *pos) {
  int32_t x = 0, y = 0;
  // The position is set only when both halves arrive, so it never mixes an old and a new
  // coordinate.
  if (load_int_field(fd, &x) == 0 && load_int_field(fd, &y) == 0) *pos = GridPos{x, y};
  return state_read_failed();
}

int load_coord_list(int fd, ListNode **list) {
  *list = nullptr;
  int32_t count = 0;
  if (expect_section_tag(fd, SAVE_POSITIONS) || load_count(fd, &count, kMostSavedEntries))
    return state_read_failed();
  ListNode *last = nullptr;
  for (int32_t i = 0; i < count && !state_read_failed(); i++)
    load_coord_field(fd, static_cast<GridPos *>(append_new_node(list, &last, sizeof(GridPos))));
  return state_read_failed();
}

int load_int_array(int fd, int32_t *values) {
  int32_t count = 0;
  if (load_int_field(fd, &count)) return 1;
  // A wrong count marks the state refused, but the loop goes on because it watches read_error
  // alone and take_word ignores both flags. The values may therefore be overwritten even though
  // the call reports failure.
  if (count != kSavedIntArray) refuse_state();
  for (int i = 0; i < kSavedIntArray && read_error == 0; i++) {
    uint32_t word = 0;
    if (!take_word(fd, &word, sizeof word)) {
      read_error = 1;
      break;
    }
    values[i] = static_cast<int32_t>(word);
  }
  return state_read_failed();
}

int load_long_array(int fd, uint32_t *values) {
  // The temporary array keeps the caller's values unchanged unless the whole array loads.
  int32_t signed_values[kSavedIntArray] = {};
  if (load_int_array(fd, signed_values) == 0)
    for (int i = 0; i < kSavedIntArray; i++) values[i] = static_cast<uint32_t>(signed_values[i]);
  return state_read_failed();
}

// Checking the range here lets callers use the count for loops and sizes without testing it again.
int load_count(int fd, int32_t *count, int32_t most) {
  int32_t n = 0;
  if (load_int_field(fd, &n)) return 1;
  if (n < 0 || n > most) return refuse_state();
  *count = n;
  return 0;
}

int expect_section_tag(int fd, uint32_t tag) {
  uint32_t value = 0;
  if (load_long_field(fd, &value)) return 1;
  if (value != tag) return refuse_state();
  return 0;
}

// The name is set to the table's own pointer, which is what store_table_index looks for at the
// next save. A negative index gives null.
int load_table_index(int fd, const char *const *table, int size, const char **name) {
  int32_t index = 0;
  if (load_int_field(fd, &index)) return 1;
  if (index >= size) return refuse_state();
  *name = index < 0 ? nullptr : table[index];
  return 0;
}

// Gives null for a negative index and for one past the end of the list.
ListNode *list_node_at(ListNode *list, int32_t index) {
  if (index < 0) return nullptr;
  ListNode *node = list;
  for (int32_t i = 0; i < index && node != nullptr; i++) node = node->next;
  return node;
}

// An index beyond the list yields a null node, not an error, so the caller has to tell the cases
// apart if it matters.
int load_item_index(int fd, ListNode *list, ListNode **node) {
  int32_t index = 0;
  if (load_int_field(fd, &index)) return 1;
  *node = list_node_at(list, index);
  return 0;
}

// The contents are written in the middle of the record, through store_item_list, so a container is
// stored complete before its own remaining fields.
int store_item_record(int fd, const ItemRec &item) {
  store_int_field(fd, static_cast<int32_t>(SAVE_ITEM));
  store_int_field(fd, item.class_char);
  store_coord_field(fd, item.pos);
  store_char_field(fd, item.launcher);
  store_byte_block(fd, item.hit_dice, sizeof item.hit_dice);
  store_byte_block(fd, item.thrown_dice, sizeof item.thrown_dice);
  store_item_list(fd, item.contents);
  for (int32_t value : {item.count, item.kind_index, item.hit_bonus, item.damage_bonus, item.value,
                        static_cast<int32_t>(item.item_flags), item.group, item.weight})
    store_int_field(fd, value);
  return store_byte_block(fd, item.label, sizeof item.label);
}

int store_item_list(int fd, const ListNode *list) {
  int32_t count = 0;
  for (const ListNode *node = list; node != nullptr; node = node->next) count++;
  store_int_field(fd, static_cast<int32_t>(SAVE_ITEM_LIST));
  store_int_field(fd, count);
  for (const ListNode *node = list; node != nullptr; node = node->next)
    store_item_record(fd, *static_cast<const ItemRec *>(node->data));
  return write_error;
}

int load_item_list(int fd, ListNode **list) { return load_item_list_at(fd, list, 0); }

// An exit is a pointer into some room's exit list, so it is saved as a pair: the room's number and
// the place in its list. The third exit of room 4 becomes 4, 2; a null or unknown exit becomes -1,
// -1.
int store_exit_reference(int fd, const GridPos *exit, const RoomRec *rooms, int room_count) {
  int32_t room_index = kNoPosition, exit_index = kNoPosition;
  for (int r = 0; r < room_count && exit != nullptr && room_index < 0; r++) {
    const int32_t at = list_index_of(rooms[r].exits, exit);
    if (at >= 0) {
      room_index = r;
      exit_index = at;
    }
  }
  store_int_field(fd, room_index);
  return store_int_field(fd, exit_index);
}

// The rooms and their exits must be loaded already, since the result points into those lists. A
// pair that matches no exit gives null without refusing the file.
int load_exit_reference(int fd, GridPos **exit, const RoomRec *rooms, int room_count) {
  int32_t room_index = 0, exit_index = 0;
  load_int_field(fd, &room_index);
  if (load_int_field(fd, &exit_index)) return 1;
  *exit = nullptr;
  if (room_index < 0 || room_index >= room_count || exit_index < 0) return 0;
  ListNode *node = list_node_at(rooms[room_index].exits, exit_index);
  if (node != nullptr) *exit = static_cast<GridPos *>(node->data);
  return 0;
}

bool position_on_map(GridPos pos, int32_t lines, int32_t cols) {
  return pos.x >= 0 && pos.x < cols && pos.y >= 0 && pos.y < lines;
}

// Lights are saved as positions in the monster list. One that is not in the list goes out as -1,
// and the loader skips it.
int store_room_record(int fd, const RoomRec &room, const ListNode *monsters) {
  store_coord_field(fd, GridPos{room.x, room.y});
  store_coord_field(fd, GridPos{room.width, room.height});
  store_int_field(fd, static_cast<int32_t>(room.flags));
  int32_t count = 0;
  for (const ListNode *node = room.lights; node != nullptr; node = node->next) count++;
  store_int_field(fd, count);
  for (const ListNode *node = room.lights; node != nullptr; node = node->next)
    store_list_index(fd, monsters, node->data);
  return store_coord_list(fd, room.exits);
}

// Needs the finished monster list, because the room's lights are looked up there by position.
int load_room_record(int fd, RoomRec *room, ListNode *monsters, int32_t lines, int32_t cols) {
  GridPos corner{}, size{};
  load_coord_field(fd, &corner);
  load_coord_field(fd, &size);
  load_long_field(fd, &room->flags);
  if (state_read_failed()) return 1;
  // The walls lie on the map; an absent room keeps only its junction there.
  const bool absent = (room->flags & ROOM_ABSENT) != 0;
  // The size is compared with the space left, as adding corner and size could overflow. With 80
  // columns and a corner at 70, a width of 10 fits and 11 is refused.
  if (!position_on_map(corner, lines, cols) ||
      (!absent &&
       (size.x < 0 || size.y < 0 || size.x > cols - corner.x || size.y > lines - corner.y)))
    return refuse_state();
  room->x = corner.x;
  room->y = corner.y;
  room->width = size.x;
  room->height = size.y;
  int32_t count = 0;
  if (load_count(fd, &count, kMostSavedEntries)) return 1;
  for (int32_t i = 0; i < count; i++) {
    int32_t index = 0;
    if (load_int_field(fd, &index)) return 1;
    if (index < 0) continue;
    ListNode *carrier = list_node_at(monsters, index);
    // Later code reads the creature through the entry.
    if (carrier == nullptr) return refuse_state();
    ListNode *node = new_bare_node();
    // The entry shares the creature's record with the monster list and has no copy of its own, so
    // that record must outlive the entry.
    node->data = carrier->data;
    link_node_front(room->lights, node);
  }
  if (load_coord_list(fd, &room->exits)) return 1;
  for (const ListNode *node = room->exits; node != nullptr; node = node->next)
    if (!position_on_map(*static_cast<const GridPos *>(node->data), lines, cols))
      return refuse_state();
  return 0;
}

int store_room_array(int fd, const RoomRec *rooms, int room_count, const ListNode *monsters) {
  store_int_field(fd, room_count);
  for (int r = 0; r < room_count; r++) store_room_record(fd, rooms[r], monsters);
  return write_error;
}

// A file may hold fewer rooms than the array, in which case the rest stay as they were; more are
// refused.
int load_room_array(int fd, RoomRec *rooms, int room_count, ListNode *monsters, int32_t lines,
                    int32_t cols) {
  int32_t count = 0;
  if (load_count(fd, &count, room_count)) return 1;
  for (int32_t r = 0; r < count && !state_read_failed(); r++)
    load_room_record(fd, &rooms[r], monsters, lines, cols);
  return state_read_failed();
}

// The room is matched by its address in the array, so null or a room from elsewhere is saved as
// -1.
int store_room_index(int fd, const RoomRec *room, const RoomRec *rooms, int room_count) {
  int32_t index = kNoPosition;
  for (int r = 0; r < room_count; r++)
    if (room == &rooms[r]) index = r;
  return store_int_field(fd, index);
}

int store_window_block(int fd, WINDOW *win) {
  const int rows = getmaxy(win), cols = getmaxx(win);
  store_int_field(fd, static_cast<int32_t>(SAVE_WINDOW));
  store_int_field(fd, rows);
  store_int_field(fd, cols);
  if (cols <= 0) return write_error;
  // A line of cells at a time; the window's cursor is then put where
  // reading the cells one by one would leave it, on the last one read.
  cell_line.resize(static_cast<size_t>(cols) + 1);
  int last_row = -1;
  for (int y = 0; y < rows && write_error == 0; y++) {
    last_row = y;
    chtype *cells = cell_line.data();
    // A failed call returns a negative value, taken here as no cells; whatever the line read did
    // not deliver is then fetched one cell at a time. The buffer's extra slot holds the closing
    // zero.
    const int got = std::max(mvwinchnstr(win, y, 0, cells, cols), 0);
    for (int x = got; x < cols; x++) cells[x] = mvwinch(win, y, x);
    // Room for the whole line is reserved once. The bytes are the same as from store_int_field,
    // since every cell is scrambled from the start of the key.
    if (buffering_output) {
      char *at = output_room(kCellBytes * static_cast<size_t>(cols));
      const uint32_t key = first_key_word();
      for (int x = 0; x < cols; x++)
        put_scrambled_word(at + kCellBytes * static_cast<size_t>(x),
                           static_cast<uint32_t>(cells[x]), kCellBytes, key);
    } else {
      for (int x = 0; x < cols; x++) store_int_field(fd, static_cast<int32_t>(cells[x]));
    }
  }
  if (last_row >= 0) wmove(win, last_row, cols - 1);
  return write_error;
}

// The saved size need not match the window. A 24 by 80 block loaded into 20 by 60 shows its upper
// left part, and the rest is read, checked and dropped. A null window drops everything but still
// moves past the block.
int load_window_block(int fd, WINDOW *win) {
  if (expect_section_tag(fd, SAVE_WINDOW)) return 1;
  const int fit_rows = win == nullptr ? 0 : getmaxy(win);
  const int fit_cols = win == nullptr ? 0 : getmaxx(win);
  int32_t rows = 0, cols = 0;
  // This result can be ignored: if it fails, the next load_count fails as well.
  load_count(fd, &rows, kMostSavedEntries);
  if (load_count(fd, &cols, kMostSavedEntries)) return 1;
  cell_line.resize(static_cast<size_t>(cols) + 1);
  chtype *cells = cell_line.data();
  const int kept = std::min<int32_t>(cols, fit_cols);
  const uint32_t key = first_key_word();
  for (int32_t y = 0; y < rows && !state_read_failed(); y++) {
    // A whole line in the buffer is taken at once; otherwise cell by cell.
    const char *at = buffering_input ? input_room(kCellBytes * static_cast<size_t>(cols)) : nullptr;
    bool printable = true;
    if (at != nullptr) {
      // The line is already taken from the buffer, so it is decoded to the end and judged once
      // afterwards.
      for (int32_t x = 0; x < cols; x++) {
        const uint32_t cell =
            get_scrambled_word(at + kCellBytes * static_cast<size_t>(x), kCellBytes, key);
        printable &= is_printable_cell(cell);
        cells[x] = cell;
      }
    } else {
      for (int32_t x = 0; x < cols && printable; x++) {
        uint32_t cell = 0;
        if (load_long_field(fd, &cell)) return 1;
        printable = is_printable_cell(cell);
        cells[x] = cell;
      }
    }
    // Refusing comes before the line is drawn, so a bad cell never reaches the window, though
    // earlier lines may have.
    if (!printable) return refuse_state();
    // The cells are printable characters: each is put as it is.
    if (y < fit_rows && kept > 0) mvwaddchnstr(win, y, 0, cells, kept);
  }
  return state_read_failed();
}

int store_kind_table(int fd, const int32_t *column, int rows) {
  store_int_field(fd, static_cast<int32_t>(SAVE_KIND_COLUMN));
  store_int_field(fd, rows);
  for (int i = 0; i < rows; i++) store_int_field(fd, column[i]);
  return write_error;
}

int load_kind_table(int fd, int32_t *column, int rows) {
  int32_t count = 0;
  if (expect_section_tag(fd, SAVE_KIND_COLUMN) || load_int_field(fd, &count)) return 1;
  // The row count must match exactly, because the column is indexed by kind and a shifted or
  // partial table would give values to the wrong ones.
  if (count != rows) return refuse_state();
  for (int i = 0; i < rows && !state_read_failed(); i++) load_int_field(fd, &column[i]);
  return state_read_failed();
}
