// Level building: emptying the old level, the builder of each level type,
// stairs, the trading-post entrance, followers, traps and the hero; stocking
// a depth reached for the first time; and the rule by which every module
// reads a square of the map. Also the contract the shared trap lookup and
// maze routines read (the trap table, char_at).
#pragma once

#include <game_state.h>
#include <records.h>
#include <rooms.h>

#include <cstdint>

// Replaces the current level by a new one of the type (0 rooms, 1 trading
// post, 2 maze, 3 outdoors; any other builds rooms).
void build_level(int32_t type);
// Stocks the level just built with items and, deep down, a treasure room.
void place_level_items(int32_t type);
// The character of a square as creatures meet it: a monster letter, else the map.
int char_at(int32_t y, int32_t x);
// Whether a character is a monster's letter.
inline bool is_monster_letter(int ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}
// The map character of a square (the standard screen alone).
int map_char(int32_t y, int32_t x);
// Frees the old level: its monsters with their packs, its items, the rooms'
// exits and light lists.
void release_level();
// Frees an unlinked creature node, its record and its pack.
void free_creature_node(ListNode *node);
