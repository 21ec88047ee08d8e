// The set-up of the item-kind tables of a new game that both advanced games
// run on their own tables: running chance totals with their check, and the
// looks of potions, rings and sticks dealt from the colour, stone, wood and
// metal lists both games share.
#pragma once

#include <item_kinds.h>

#include <cstdint>

constexpr int kColourNames = 32;
constexpr int kStoneNames = 47;
constexpr int kWoodNames = 24;
constexpr int kMetalNames = 16;

// The fixed appearance names; the per-kind appearance pointers point into them.
extern const char *const colour_names[kColourNames];
extern const char *const stone_names[kStoneNames];
extern const char *const wood_names[kWoodNames];
extern const char *const metal_names[kMetalNames];

// Turns the per-mille chances of `rows` into running totals in `totals`. When
// the last total is not 1000, reports the table under `word` on standard
// output (curses set aside) and waits for a newline or the end of input; the
// totals stay as made. Returns true when the totals end at 1000.
bool accumulate_kind_chances(const ItemKind *rows, int32_t *totals, int count, const char *word);

// Each called once for a new game, in the game's order: the running totals of
// the item classes; the miscellaneous magic kinds forgotten and their totals;
// the looks of potions, rings and sticks dealt and forgotten, with their totals.
void prepare_item_class_table();
void prepare_misc_magic_table();
void shuffle_potion_colours();
void shuffle_ring_stones();
void assign_stick_materials();
