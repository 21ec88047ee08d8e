// Each record of the game as the save file lays it out, in tagged sections of
// scrambled pieces. Pointers are stored as indexes into the lists and tables
// they point into.
#pragma once

#include <curses.h>
#include <kinds.h>
#include <records.h>

#include <cstdint>
#include <cstdio>

// Section markers.
enum SaveBlockKind : uint32_t {
  kBlockStats = 0xABCD0001,
  kBlockCreature = 0xABCD0002,
  kBlockObject = 0xABCD0003,
  kBlockKindTable = 0xABCD0004,
  kBlockObjectList = 0xABCD0007,
  kBlockMonsterList = 0xABCD0009,
  kBlockMonsterKinds = 0xABCD000B,
  kBlockScreen = 0xABCD000D,
  kBlockTimers = 0xABCD000E,
};

// Bounds a reader puts on what a file may claim.
constexpr int32_t kMaxSavedObjects = 2560;  // objects on a level or monsters on it
constexpr int32_t kMaxSavedPack = 26;       // items the hero carries
constexpr int32_t kMaxSavedScreen = 512;    // lines or columns of the saved screen
// Far beyond what play reaches, and small enough that the sums and products
// play makes of them stay within an int.
constexpr int32_t kMaxSavedDepth = 1 << 16;   // the deepest level
constexpr int32_t kMaxSavedNumber = 1 << 20;  // a stat, a bonus, a counter or a timer
constexpr int32_t kMaxSavedAmount = 1 << 24;  // an item's armour class, charges or gold
constexpr int32_t kMaxSavedStack = 1 << 16;   // items in one stack

// A creature's goal as the file holds it.
struct GoalRef {
  int32_t kind;  // 0 hero (index 1) or none, 1 monster, 2 floor object, 3 room gold
  int32_t index;
};

// Writers; each writes one piece or record as the file lays it out.
// The position of `text` in `table` of `count` entries, -1 when not there.
void store_table_index(FILE *file, const char *const *table, int count, const char *text);
void store_coord_field(FILE *file, GridPos pos);
void store_stats_block(FILE *file, const StatBlock &stats);
void store_item_record(FILE *file, const EntityRec *item);
void store_item_list(FILE *file, const EntityRec *head);
// The position of `item` in `list` from 0, -1 for none or not found.
void store_item_index(FILE *file, const EntityRec *list, const EntityRec *item);
void store_creature_record(FILE *file, const EntityRec *creature);
void store_monster_list(FILE *file, const EntityRec *head);
void store_monster_index(FILE *file, const EntityRec *monster);
void store_room_record(FILE *file, const RoomRec &room);
void store_room_array(FILE *file, const RoomRec *rooms, int count);
void store_room_index(FILE *file, const RoomRec *room);
void store_kind_table(FILE *file, const ItemKind *table, int count);
void store_monster_kinds(FILE *file);
void store_timer_block(FILE *file);
void store_pack_letters(FILE *file);
void store_level_map(FILE *file);
void store_window_block(FILE *file, WINDOW *win);
void store_stone_index(FILE *file);
void store_stick_materials(FILE *file);

// Readers. Each checks what it reads and sets stream_error on the first fault;
// after an error nothing more is stored.
void load_random_state(FILE *file);
void load_stats_block(FILE *file, StatBlock *out);
void load_item_record(FILE *file, EntityRec *out);
void load_item_list(FILE *file, EntityRec **head, int32_t maximum);
// Reads a creature; `goal` receives its goal as stored, to be resolved once
// the lists are read. False for an absent creature.
bool load_creature_record(FILE *file, EntityRec *out, GoalRef *goal);
void load_room_record(FILE *file, RoomRec *out);
void load_room_array(FILE *file, RoomRec *rooms, int32_t count);
void load_kind_table(FILE *file, ItemKind *table, int32_t count);
void load_timer_block(FILE *file, TimerSlot *slots);
void load_pack_letters(FILE *file, int32_t *letters);

// Frees a list of objects with their labels.
void free_object_records(EntityRec *head);
// Frees a list of creatures with what they carry.
void free_creature_records(EntityRec *head);

// Checks shared with the whole-game reader; each sets stream_error on a fault.
void expect_marker(FILE *file, uint32_t marker);
GridPos read_coord_field(FILE *file);
// Marks the stream bad unless `ok`.
void check_field(bool ok);
bool in_range(int32_t value, int32_t low, int32_t high);
// Creatures, floor objects and the stairs lie on the dungeon's lines.
bool in_play_area(const GridPos &pos);
int list_length(const EntityRec *head);
// The record at `index` from 0 in a list, null when there is none.
EntityRec *nth_record(EntityRec *head, int index);
// Whether an object's count and group are ones play can take into the pack
// and out of it again.
bool stack_is_sound(const ObjectView &o, bool in_pack);
