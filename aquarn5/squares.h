// What a square holds and shows: whether it lies on the map, the map
// character, a monster's letter, what the view shows there, the character
// creatures meet there, the monster standing on it, and whether a creature may
// step onto it.
#pragma once

#include <records.h>

#include <cstdint>

// Modes of can_step_onto: the map itself, or what is seen (the monster
// window, or the map where that is blank).
constexpr int32_t kMapMode = 1;
constexpr int32_t kSeenMode = 2;

// Whether a square lies on the map: lines 1 to screen_lines - 3, the screen's
// columns.
bool is_on_map(int32_t y, int32_t x);
// The same lines, the columns the terminal has now (COLS, which a resize
// changes while the screen's width stays).
bool is_on_map_in_cols(int32_t y, int32_t x);
// The map character of a square (the standard screen alone).
int map_char(int32_t y, int32_t x);
// The letter on the monster window at a square, a blank where none stands.
int monster_char(int32_t y, int32_t x);
// The character the view window shows the hero at a square.
int view_char(int32_t y, int32_t x);
// The character of a square as creatures meet it: a monster letter, else the map.
int char_at(int32_t y, int32_t x);
// Whether a character is a monster's letter.
inline bool is_monster_letter(int ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}
// The monster's node on the level at the square, or null.
ListNode *find_monster_node_at(int32_t y, int32_t x);
// The monster standing on the square, or null.
CreatureRec *find_monster_at(int32_t y, int32_t x);
// Whether the creature (or none) may step onto the square.
bool can_step_onto(int32_t y, int32_t x, int32_t mode, const CreatureRec *creature);
