// The kind tables of a new game: the relics, the looks of potions, rings,
// sticks and scrolls, and the chance columns made cumulative.
#pragma once

#include <cstdint>

// The name of relic `index` (0 to 10); "??" for any other index.
const char *relic_name(int32_t index);

// Placeholders until the kind tables are built.
const char *weapon_kind_name(int32_t kind);
const char *armour_kind_name(int32_t kind);
int32_t armour_kind_base_ac(int32_t kind);
void prepare_item_class_table();
void shuffle_potion_colours();
void shuffle_ring_stones();
void assign_stick_materials();
// Needs curses started: the titles depend on the screen's width.
void make_scroll_titles();
void prepare_misc_magic_table();
