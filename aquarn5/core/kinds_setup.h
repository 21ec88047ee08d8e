// Set-up of the item-kind tables for a new game: the random appearances of
// potions, rings, sticks and scrolls, and the chance columns made running
// totals. The routines marked shared are compiled from aquarn7's
// kinds_shared.cpp against this header and kinds.h.
#pragma once

#include <kinds.h>

#include <cstdint>

constexpr int kColourNames = 32;
constexpr int kStoneNames = 47;
constexpr int kWoodNames = 24;
constexpr int kMetalNames = 16;
constexpr int kTitleSyllables = 159;

// The fixed appearance names; the per-kind appearance pointers point into
// them. The colours, stones, woods and metals are shared.
extern const char *const colour_names[kColourNames];
extern const char *const stone_names[kStoneNames];
extern const char *const wood_names[kWoodNames];
extern const char *const metal_names[kMetalNames];
extern const char *const title_syllables[kTitleSyllables];

// The name of relic `index` (0 to 10); "??" for any other index.
const char *relic_name(int32_t index);
// The name and the base armour class of an armour kind (0 to 9).
const char *armour_kind_name(int32_t kind);
int32_t armour_kind_base_ac(int32_t kind);
// The name of a weapon kind ("weapon" for a kind outside the table).
const char *weapon_kind_name(int32_t kind);

// Shared: turns the per-mille chances of `rows` into running totals in
// `totals`. When the last total is not 1000, reports the table under `word`
// on standard output (curses set aside) and waits for a newline or the end of
// input. Returns true when the totals end at 1000.
bool accumulate_kind_chances(const ItemKind *rows, int32_t *totals, int count, const char *word);

// Called once each for a new game, in this order, curses starting between
// assign_stick_materials and make_scroll_titles (the titles depend on COLS).
void prepare_item_class_table();  // shared
void shuffle_potion_colours();    // shared
void shuffle_ring_stones();       // shared
void assign_stick_materials();    // shared
void make_scroll_titles();
void prepare_misc_magic_table();  // shared
