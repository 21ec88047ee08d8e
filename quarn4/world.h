// The level map, the rooms and passages, the lists, the hero and the
// game-wide counters.
#pragma once

#include <records.h>

#include <cstdint>

// Map squares are indexed column * kMapHeight + line.
constexpr int square_index(int x, int y) { return x * kMapHeight + y; }
inline bool on_map(int x, int y) { return x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight; }

extern uint8_t map_chars[kMapSquares];
extern uint8_t map_flags[kMapSquares];
extern EntityRec *map_monsters[kMapSquares];

extern RoomRec rooms[kRoomCount];
extern RoomRec passages[kPassageCount];
extern TimerSlot timer_slots[kTimerSlots];

extern EntityRec hero;
extern EntityRec *level_monsters;
extern EntityRec *level_items;

extern int32_t depth;
extern int32_t max_depth;
extern int32_t purse;
extern StatBlock max_stats;
extern uint8_t has_amulet;
extern EntityRec *current_armour;
extern EntityRec *current_weapon;
constexpr int kLeftHand = 0;
constexpr int kRightHand = 1;
extern EntityRec *current_rings[2];
extern GridPos direction_delta;
extern int32_t live_records;
extern int32_t pack_count;
extern int32_t fungus_hold;
extern int32_t next_group;
extern uint8_t genocide_made;
extern GridPos chase_square;

extern int32_t start_seed;  // the seed chosen at start
extern int32_t seed;        // the state of the game's generator
extern uint8_t playing;     // the turn loop runs while set
extern uint8_t in_shell;    // set while the shell escape runs

// 0 fed, 1 hungry, 2 weak, 3 faint.
constexpr int kHungerStates = 4;
extern int32_t hunger_state;
