// Set-up of the item-kind tables for a new game: this game's scroll titles
// and food table beside the advanced games' shared set-up.
#pragma once

#include <advanced/kinds_setup.h>

constexpr int kTitleSyllables = 157;  // a title draws only from the listed syllables
constexpr int kSyllableSize = 5;      // the longest syllable has four letters

// The syllables of the scroll titles.
extern const char title_syllables[kTitleSyllables][kSyllableSize];

// Called once each for a new game, in this order, after
// shuffle_potion_colours, shuffle_ring_stones and assign_stick_materials, with
// curses started before make_scroll_titles.
void make_scroll_titles();
void prepare_food_table();
