// What a square holds and shows: whether it lies on the map, the map
// character, a monster's letter, what the view shows there, the character
// creatures meet there, the monster standing on it, and whether a creature may
// step onto it.
#pragma once

#include <advanced/squares.h>
#include <records.h>

#include <cstdint>

// Modes of can_step_onto: the map itself, or what is seen (the monster
// window, or the map where that is blank).
constexpr int32_t kMapMode = 1;
constexpr int32_t kSeenMode = 2;

// Whether a square lies on the map's lines (as on_map) within the columns
// the terminal has now (COLS, which a resize changes while the screen's width
// stays).
bool is_on_map_in_cols(int32_t y, int32_t x);
// The monster's node on the level at the square, or null.
ListNode *find_monster_node_at(int32_t y, int32_t x);
// The monster standing on the square, or null.
CreatureRec *find_monster_at(int32_t y, int32_t x);
// Whether the creature (or none) may step onto the square.
bool can_step_onto(int32_t y, int32_t x, int32_t mode, const CreatureRec *creature);
