// Level building: the level globals and the trap table.
#pragma once

#include <records.h>
#include <rooms.h>
#include <squares.h>  // char_at, for the shared maze sight

#include <cstdint>

constexpr int kMaxTraps = 25;

// The argument of build_level: a level type (rooms.h), or the first level of
// a new game.
constexpr int32_t LEVEL_START = 4;

extern int8_t bottom_level;    // lowest level of the dungeon, -1 until drawn
extern int32_t max_depth;      // deepest level reached
extern int32_t stocked_depth;  // deepest level stocked with items
extern int32_t hold_count;     // monsters holding the hero
extern int32_t traps_planted;  // traps the hero has set on this level
extern ListNode *followers;    // monsters that come along to the next level
extern TrapRec traps[kMaxTraps];
extern int32_t trap_count;
extern RoomRec *hero_room;  // the room the hero is in, null in a passage

// Replaces the current level by a new one of the given type.
void build_level(int32_t type);
// Frees the level's monsters (with their packs), items, room exits and light
// lists; a unique monster left behind lets its kind be made again.
void release_level();
// Stocks a level reached for the first time with items and a treasure room.
void place_level_items(int32_t type);
// Frees a creature node with its pack and given name.
void free_creature_node(ListNode *node);
// Frees the monsters waiting to follow the hero down; a unique one lets its
// kind be made again.
void release_followers();
// Enters a light-carrying monster into the room's light list.
void add_room_light(RoomRec *room, CreatureRec *monster);
