// The fields, records and level sections of a saved state, each written and
// read through the scrambler, with the error flags every writer and reader
// shares, over each game's own records.
#pragma once

#include <curses.h>
#include <records.h>

#include <cstddef>
#include <cstdint>

// Section markers.
constexpr uint32_t SAVE_STATS = 0xABCD0001;
constexpr uint32_t SAVE_CREATURE = 0xABCD0003;
constexpr uint32_t SAVE_ITEM = 0xABCD0004;
constexpr uint32_t SAVE_KIND_COLUMN = 0xABCD0005;
constexpr uint32_t SAVE_ITEM_LIST = 0xABCD0008;
constexpr uint32_t SAVE_CREATURE_LIST = 0xABCD000A;
constexpr uint32_t SAVE_MONSTER_KINDS = 0xABCD000C;
constexpr uint32_t SAVE_TRAPS = 0xABCD000D;
constexpr uint32_t SAVE_WINDOW = 0xABCD000E;
constexpr uint32_t SAVE_TIMERS = 0xABCD000F;
constexpr uint32_t SAVE_STICKS = 0xABCD0010;
constexpr uint32_t SAVE_POSITIONS = 0xABCD0017;

// The most entries a saved list may hold and the deepest a container may
// nest: a file claiming more is damaged.
constexpr int32_t kMostSavedEntries = 4096;
constexpr int kMostItemNesting = 8;
// The length of the arrays of 16 ints (creature flag words, relics in use).
constexpr int kSavedIntArray = 16;

// The error flags: set by a short write, by a value that does not match what
// the reader expects, and by a short read or a failed allocation. Once set,
// every writer (write_error) or reader (the other two) does nothing.
extern int32_t write_error;
extern int32_t format_error;
extern int32_t read_error;
// 1 when a read flag is set, else 0: what every reader returns.
int state_read_failed();
// Marks the file as damaged; returns 1.
int refuse_state();

// Buffering: between begin_buffered_output and finish_buffered_output the
// writers gather their scrambled fields in memory, which then go to `fd` in
// one write (write_error set when they do not all go out).
// begin_buffered_input reads the rest of `fd`, at most `most` bytes (a longer
// file is damaged), and the readers take their fields from it until
// end_buffered_input. The bytes on file are the same either way.
void begin_buffered_output();
int finish_buffered_output(int fd);
int begin_buffered_input(int fd, size_t most);
void end_buffered_input();

// Writers: each returns write_error.
int store_int_field(int fd, int32_t value);
int store_short_field(int fd, int16_t value);
int store_char_field(int fd, char value);
int store_flag_byte(int fd, bool value);
int store_byte_block(int fd, const void *data, size_t length);
// A text: its length with the zero twice, then its bytes; null is 0, 0.
int store_string_field(int fd, const char *text);
int store_coord_field(int fd, GridPos pos);
int store_coord_list(int fd, const ListNode *list);
// The count 16, then 16 ints.
int store_int_array(int fd, const int32_t *values);
int store_long_array(int fd, const uint32_t *values);
// The position of `name` in `table` of `size` names, -1 when not there.
int store_table_index(int fd, const char *name, const char *const *table, int size);
// The position in `list` of the node carrying `record`, -1 when not there.
int store_list_index(int fd, const ListNode *list, const void *record);

// Readers: each returns state_read_failed().
int load_int_field(int fd, int32_t *value);
int load_long_field(int fd, uint32_t *value);
int load_short_field(int fd, int16_t *value);
int load_char_field(int fd, char *value);
int load_flag_byte(int fd, bool *value);
int load_byte_block(int fd, void *buffer, size_t length);
// A fixed text block of `length` bytes that must end in a zero.
int load_text_block(int fd, char *buffer, size_t length);
// An int that must equal `expected`, then a block of that length.
int load_char_block(int fd, char *buffer, int32_t expected);
// A text of at most `most` characters, terminated, into a new allocation
// (null for no text); the pointer in `text` is overwritten, not freed.
int load_string_field(int fd, char **text, size_t most);
// Stores the pair only when both ints were read.
int load_coord_field(int fd, GridPos *pos);
// A new list of positions in file order.
int load_coord_list(int fd, ListNode **list);
// A count that must be 16, then 16 ints.
int load_int_array(int fd, int32_t *values);
int load_long_array(int fd, uint32_t *values);
// A count from 0 to `most`.
int load_count(int fd, int32_t *count, int32_t most);
// An int that must be `tag`.
int expect_section_tag(int fd, uint32_t tag);
// A position in a table of `size` names: null for a negative one, damaged at
// or beyond the end.
int load_table_index(int fd, const char *const *table, int size, const char **name);
// The node at the position read in `list`, null when there is none.
int load_item_index(int fd, ListNode *list, ListNode **node);
// The node at `index` of `list`, null when the list is shorter or the index
// negative.
ListNode *list_node_at(ListNode *list, int32_t index);
// Links a new node with a zeroed record of `size` bytes after `*last`, the
// end of the list at `*list`, and returns the record. A reader links each
// record before reading it, so a damaged one is freed with its list.
void *append_new_node(ListNode **list, ListNode **last, size_t size);
// The position of the node carrying `record` in `list`, -1 when not there.
int32_t list_index_of(const ListNode *list, const void *record);

// Items and item lists.
int store_item_record(int fd, const ItemRec &item);
int store_item_list(int fd, const ListNode *list);
// A new list of new items in file order; containers nest up to
// kMostItemNesting deep.
int load_item_list(int fd, ListNode **list);

// Exit references into the exit lists of `room_count` rooms.
int store_exit_reference(int fd, const GridPos *exit, const RoomRec *rooms, int room_count);
int load_exit_reference(int fd, GridPos **exit, const RoomRec *rooms, int room_count);

// Whether a position lies inside a map of `lines` by `cols`.
bool position_on_map(GridPos pos, int32_t lines, int32_t cols);

// Rooms, their light carriers as positions in `monsters`, the room array and
// the current room. The reader checks each room's rectangle and exits against
// a map of `lines` by `cols` and refuses a light entry naming no creature.
int store_room_record(int fd, const RoomRec &room, const ListNode *monsters);
int load_room_record(int fd, RoomRec *room, ListNode *monsters, int32_t lines, int32_t cols);
int store_room_array(int fd, const RoomRec *rooms, int room_count, const ListNode *monsters);
int load_room_array(int fd, RoomRec *rooms, int room_count, ListNode *monsters, int32_t lines,
                    int32_t cols);
int store_room_index(int fd, const RoomRec *room, const RoomRec *rooms, int room_count);

// Windows: the size, then every cell line by line. The reader keeps the cells
// that fit `win` (none when it is null) and refuses a cell that is not a
// printable character with at most the standout attribute.
int store_window_block(int fd, WINDOW *win);
int load_window_block(int fd, WINDOW *win);

// The probability column of an item-kind table of `rows` rows.
int store_kind_table(int fd, const int32_t *column, int rows);
int load_kind_table(int fd, int32_t *column, int rows);
