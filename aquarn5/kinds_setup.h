// Set-up of the item-kind tables for a new game: this game's scroll titles
// and relic names beside the advanced games' shared set-up, and the names of
// the relic, armour and weapon kinds.
#pragma once

#include <advanced/kinds_setup.h>
#include <item_kinds.h>

#include <cstdint>

constexpr int kTitleSyllables = 159;

// The syllables of the scroll titles.
extern const char *const title_syllables[kTitleSyllables];

// The name of relic `index` (0 to 10); "??" for any other index.
const char *relic_name(int32_t index);
// The name and the base armour class of an armour kind (0 to 9).
const char *armour_kind_name(int32_t kind);
int32_t armour_kind_base_ac(int32_t kind);
// The name of a weapon kind ("weapon" for a kind outside the table).
const char *weapon_kind_name(int32_t kind);

// Called once for a new game after prepare_item_class_table,
// shuffle_potion_colours, shuffle_ring_stones and assign_stick_materials and
// before prepare_misc_magic_table, with curses started (the titles depend on
// COLS).
void make_scroll_titles();
