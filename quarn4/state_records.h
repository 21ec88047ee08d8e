// Each record and block of the game as the save file lays it out, in tagged
// sections of scrambled pieces, with the checks a reader makes on them.
// Pointers are stored as indexes into the lists and tables they point into.
#pragma once

#include <curses.h>
#include <item_kinds.h>
#include <records.h>

#include <cstdint>
#include <cstdio>

// Section markers.
enum SaveBlockKind : uint32_t {
  kBlockStats = 0xABCD0001,
  kBlockCreature = 0xABCD0002,
  kBlockNoCreature = 0xDEAD0002,
  kBlockObject = 0xABCD0003,
  kBlockKindTable = 0xABCD0004,
  kBlockObjectList = 0xABCD0007,
  kBlockMonsterList = 0xABCD0009,
  kBlockMonsterKinds = 0xABCD000B,
  kBlockScreen = 0xABCD000D,
  kBlockTimers = 0xABCD000E,
};

// Bounds a reader puts on what a file may claim.
constexpr int32_t kMaxSavedObjects = kMapSquares;  // objects or monsters on a level
constexpr int32_t kMaxSavedPack = 26;              // items one creature carries
constexpr int32_t kMaxCalledName = 80;             // a kind's name from the player, terminated

// A creature's goal as the file holds it.
struct GoalRef {
  int32_t kind;  // 0 hero (index 1) or none, 1 monster, 2 floor object, 3 room gold
  int32_t index;
};
constexpr int32_t kGoalHeroOrNone = 0;
constexpr int32_t kGoalMonster = 1;
constexpr int32_t kGoalObject = 2;
constexpr int32_t kGoalRoomGold = 3;

// A creature as read, with its links still as indexes.
struct LoadedCreature {
  GoalRef goal;
  int32_t room;  // 0..8, or -1 for a passage or none
};

// The position from 0 of `record` in the list from `head`; -1 when absent.
int list_index(const EntityRec *head, const EntityRec *record);
// The record at `index` from 0 in a list; none when the list is shorter.
EntityRec *nth_record(EntityRec *head, int32_t index);
int list_length(const EntityRec *head);
// A new counted record appended behind `*tail` of the list from `*head`;
// none, with the stream's fault set, when memory ran out.
EntityRec *append_new_record(EntityRec **head, EntityRec **tail);

// Writers.
// The position from 0 of `text` in `table`, compared as pointers; -1 when
// it is none of them.
void store_table_index(FILE *file, const char *const *table, int count, const char *text);
void store_coord_field(FILE *file, GridPos pos);
void store_stats_block(FILE *file, const StatBlock &stats);
void store_item_record(FILE *file, const EntityRec &item);
void store_item_list(FILE *file, const EntityRec *head);
// The creature with its goal and room as indexes into the level's lists
// and rooms; none writes the absent-creature marker.
void store_creature_record(FILE *file, const EntityRec *creature);
void store_room_record(FILE *file, const RoomRec &room);
void store_room_index(FILE *file, const RoomRec *room);
void store_window_block(FILE *file, WINDOW *win);
void store_timer_block(FILE *file);
void store_kind_table(FILE *file, const uint8_t *odds, const int16_t *worths, int count);
void store_scroll_titles(FILE *file);
void store_potion_colours(FILE *file);
void store_ring_stones(FILE *file);
void store_stick_materials(FILE *file);
void store_monster_grid(FILE *file);

// Readers: each checks what it reads and records the first fault in the
// stream (scrambler.h).
GridPos load_coord_field(FILE *file);
// A stats block whose damage text is terminated.
void load_stats_block(FILE *file, StatBlock *out);
void load_item_record(FILE *file, EntityRec *out);
// A new list of at most `limit` objects in file order; none after a fault.
EntityRec *load_item_list(FILE *file, int32_t limit);
// A creature into `out` (its pack a new list); false on a fault.
bool load_creature_record(FILE *file, EntityRec *out, LoadedCreature *links);
// The level's monsters as a new list from `*head`, their links into `links`.
void load_monster_list(FILE *file, EntityRec **head, LoadedCreature *links);
// The kinds' statistics into `rows` (26 at most, in letter order).
void load_monster_kinds(FILE *file, StatBlock *rows);
// The 2560 monster indexes of the grid (checked against the list later).
void load_monster_grid(FILE *file, int32_t *grid);
void load_room_record(FILE *file, RoomRec *out);
void load_room_array(FILE *file, RoomRec *rooms, int32_t capacity);
// A room reference: 0..8, or -1 for anything else.
int32_t load_room_index(FILE *file);
// The disguise tables as read: each kind's disguise points into a fixed
// table, or for scrolls into `titles`; called names are new memory.
void load_scroll_titles(FILE *file, char (*titles)[kScrollTitleWidth + 1], KindKnowledge *out);
void load_potion_colours(FILE *file, KindKnowledge *out);
// `stones` receives each kind's stone index.
void load_ring_stones(FILE *file, KindKnowledge *out, int32_t *stones);
void load_stick_materials(FILE *file, KindKnowledge *out, const char **types);
// The saved screen: `rows` by `cols` cells in new memory (free it with
// free); none after a fault. A screen larger than the standard screen is
// refused.
int32_t *load_window_block(FILE *file, int32_t *rows, int32_t *cols);
// Reads the timer block into `slots` (routines resolved from their codes).
void load_timer_block(FILE *file, TimerSlot *slots);
// Reads a kind table of at most `capacity` rows into `odds` and `worths`.
void load_kind_table(FILE *file, uint8_t *odds, int16_t *worths, int32_t capacity);

// Frees a list of objects.
void free_item_list(EntityRec *head);
// Frees a list of creatures with what they carry.
void free_creature_list(EntityRec *head);

// Whether every character of `text` is printable.
bool is_printable_text(const char *text);
// Whether an object class character and kind name a real item.
bool item_kind_is_valid(int item_class, int kind);
