// Level building: emptying the old level, the builder of each level type,
// stairs, the trading-post entrance, followers, traps and the hero; stocking
// a depth reached for the first time. Also the contract the shared trap
// lookup and maze routines read (the trap table, char_at).
#pragma once

#include <game_state.h>
#include <records.h>
#include <rooms.h>
#include <squares.h>  // char_at, for the shared maze routines

#include <cstdint>

// Replaces the current level by a new one of the type (0 rooms, 1 trading
// post, 2 maze, 3 outdoors; any other builds rooms).
void build_level(int32_t type);
// Stocks the level just built with items and, deep down, a treasure room.
void place_level_items(int32_t type);
// Frees the old level: its monsters with their packs, its items, the rooms'
// exits and light lists.
void release_level();
// Frees an unlinked creature node, its record and its pack.
void free_creature_node(ListNode *node);
