// Set-up of the item-kind tables for a new game: running chance totals and
// the random appearances of potions, rings, sticks and scrolls.
#pragma once

constexpr int kColourNames = 32;
constexpr int kStoneNames = 47;
constexpr int kWoodNames = 24;
constexpr int kMetalNames = 16;
constexpr int kTitleSyllables = 157;  // a title draws only from the listed syllables
constexpr int kSyllableSize = 5;      // the longest syllable has four letters

// The fixed appearance names; the per-kind appearance pointers point into
// them. The colours, stones, woods and metals are shared (kinds_shared.cpp).
extern const char *const colour_names[kColourNames];
extern const char *const stone_names[kStoneNames];
extern const char *const wood_names[kWoodNames];
extern const char *const metal_names[kMetalNames];
extern const char title_syllables[kTitleSyllables][kSyllableSize];

// Called once each for a new game, in this order, curses starting between
// assign_stick_materials and make_scroll_titles. prepare_item_class_table and
// prepare_misc_magic_table are declared in kinds.h.
void shuffle_potion_colours();  // shared
void shuffle_ring_stones();     // shared
void assign_stick_materials();  // shared
void make_scroll_titles();
void prepare_food_table();
