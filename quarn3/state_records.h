// Each record of the save file as it is laid out: the writers, and readers
// that check every field before it is kept. Pointers are written as places
// in the lists and tables they point into.
#pragma once

#include <curses.h>
#include <item_kinds.h>
#include <records.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// Section tags.
enum SaveBlockKind : uint32_t {
  kBlockStats = 0xABCD0001,
  kBlockCreature = 0xABCD0002,
  kBlockItem = 0xABCD0003,
  kBlockItemList = 0xABCD0007,
  kBlockMonsterList = 0xABCD0009,
  kBlockTraps = 0xABCD000B,
  kBlockWindow = 0xABCD000D,
  kBlockTimers = 0xABCD000E,
};

// Bounds a reader puts on what a file may claim: far beyond what play
// reaches, and small enough that the sums play makes of them stay in an int.
constexpr int32_t kMaxSavedList = 4096;    // items or monsters on a level, or carried
constexpr int32_t kMaxSavedScreen = 512;   // lines or columns of a saved window
constexpr int32_t kMaxSavedDepth = 1 << 16;
constexpr int32_t kMaxSavedNumber = 1 << 20;  // hit points, experience, armour, turns
constexpr int32_t kMaxSavedCounter = 1 << 30;  // counters that only grow by one
constexpr int32_t kMaxSavedGold = 1 << 24;
constexpr int32_t kMaxSavedStack = 500;
constexpr int32_t kMaxSavedBonus = 100;
constexpr int32_t kMaxSavedValue = 10000;  // armour class, charges, a ring's bonus
constexpr int32_t kMaxSavedText = 80;      // a title or a guess with its terminator

// A creature's goal as the file holds it.
struct GoalRef {
  int32_t kind;  // 0 none (index 0) or the hero (index 1), 1 monster, 2 level item, 3 room gold
  int32_t index;
};

// A window's cells as the file holds them.
struct SavedWindow {
  int32_t lines = 0;
  int32_t cols = 0;
  std::vector<int32_t> cells;  // line by line
};

bool in_range(int32_t value, int32_t low, int32_t high);
bool on_screen(const GridPos &pos);
int list_length(const ListNode *head);
// The node at `index` from 0, none when the list is shorter.
ListNode *nth_node(ListNode *head, int32_t index);

// Writers.
void store_coord_field(FILE *file, GridPos pos);
// The place of `text` in `table`, -1 when it is in none.
void store_table_index(FILE *file, const char *const *table, int count, const char *text);
void store_stats_block(FILE *file, const StatBlock &stats);
void store_item_record(FILE *file, const ItemRec &item);
void store_item_list(FILE *file, const ListNode *head);
// The place of `item` in `list` from 0, -1 for none.
void store_item_index(FILE *file, const ListNode *list, const ItemRec *item);
void store_creature_record(FILE *file, const CreatureRec *creature);
void store_monster_list(FILE *file);
void store_room_array(FILE *file);
void store_room_index(FILE *file, const RoomRec *room);
void store_trap_table(FILE *file);
void store_timer_block(FILE *file);
void store_window_block(FILE *file, WINDOW *win);
void store_scroll_titles(FILE *file);
void store_potion_colours(FILE *file);
void store_ring_stones(FILE *file);
void store_stick_materials(FILE *file);

// Readers. Each checks what it reads and marks the state bad at the first
// fault; after an error nothing more is stored.
GridPos read_coord_field(FILE *file);
// An entry of `table` by its place; a place outside it (none included) is a fault.
const char *read_table_entry(FILE *file, const char *const *table, int count);
void load_stats_block(FILE *file, StatBlock *out);
void load_item_record(FILE *file, ItemRec *out);
// A list of new item nodes, linked in file order, of at most `most` items.
void load_item_list(FILE *file, ListNode **head, int32_t most);
// A creature into `out` with its goal as stored; an absent creature is a fault.
void load_creature_record(FILE *file, CreatureRec *out, GoalRef *goal, int32_t pack_most);
// The monsters, linked in file order, each with its goal.
void load_monster_list(FILE *file, ListNode **head, std::vector<GoalRef> *goals);
void load_room_array(FILE *file, RoomRec *out);
// The trap slots; the number the file holds into `count`.
void load_trap_table(FILE *file, TrapRec *out, int32_t *count);
void load_timer_block(FILE *file, TimerSlot *out);
void load_window_block(FILE *file, SavedWindow *out);

// What the player knows of the kinds, as the file holds it.
struct SavedKinds {
  char *scroll_title[kScrollKinds];
  bool scroll_known[kScrollKinds];
  char *scroll_guess[kScrollKinds];
  const char *potion_colour[kPotionKinds];
  bool potion_known[kPotionKinds];
  char *potion_guess[kPotionKinds];
  const char *ring_stone[kRingKinds];
  bool ring_known[kRingKinds];
  char *ring_guess[kRingKinds];
  const char *stick_material[kStickKinds];
  const char *stick_type[kStickKinds];
  bool stick_known[kStickKinds];
  char *stick_guess[kStickKinds];
};
void load_scroll_titles(FILE *file, SavedKinds *out);
void load_potion_colours(FILE *file, SavedKinds *out);
void load_ring_stones(FILE *file, SavedKinds *out);
void load_stick_materials(FILE *file, SavedKinds *out);
// Frees the texts of a SavedKinds.
void free_saved_kinds(SavedKinds *kinds);
