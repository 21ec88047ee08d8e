// The game's progress and the hero's condition. Data only; defined in
// game_state.cpp.
#pragma once

#include <item_kinds.h>
#include <records.h>

#include <cstdint>

constexpr int kRingSlots = 8;  // 0 to 3 the left hand, 4 to 7 the right
constexpr int kMiscSlots = 6;
// The slots of worn_misc, in their order.
constexpr int kBootsSlot = 0;
constexpr int kBracersSlot = 1;
constexpr int kCloakSlot = 2;
constexpr int kGauntletsSlot = 3;
constexpr int kAmuletSlot = 4;
constexpr int kNecklaceSlot = 5;

constexpr int32_t kStartDepth = 1;
constexpr int32_t kStartFood = 1300;

// Level types.
constexpr int32_t kLevelRooms = 0;
constexpr int32_t kLevelTradingPost = 1;
constexpr int32_t kLevelMaze = 2;
constexpr int32_t kLevelOutdoor = 3;
// The same types under the names the advanced games' shared routines read.
constexpr int32_t LEVEL_NORMAL = kLevelRooms;
constexpr int32_t LEVEL_TRADING_POST = kLevelTradingPost;
constexpr int32_t LEVEL_MAZE = kLevelMaze;
constexpr int32_t LEVEL_OUTDOOR = kLevelOutdoor;

constexpr int kRoomCount = 9;
constexpr int kMaxTraps = 20;

extern CreatureRec hero;
extern char hero_glyph;
extern int32_t purse;
extern ListNode *followers;

extern int32_t turn_counter;
extern int32_t depth;
extern int32_t max_depth;
extern int8_t bottom_level;
extern int32_t level_type;
extern bool in_daylight;  // day or night (the C library owns the name daylight)
extern bool playing;
extern int32_t quest_relic;
extern int32_t wander_counter;

// The level.
extern RoomRec rooms[kRoomCount];  // room i is grid cell column i % 3, line i / 3
extern TrapRec traps[kMaxTraps];
extern int32_t trap_count;           // slots 0 to trap_count - 1 are in use
extern int32_t stocked_depth;        // deepest level stocked with items
extern int32_t hold_count;           // monsters holding the hero
extern int32_t traps_planted;        // traps the hero tried to set on this level
extern int32_t levels_without_food;  // levels built since food was last made
extern int32_t food_this_level;      // food made on the current level
extern bool trap_moved_hero;         // a pool has just sent the hero elsewhere

extern int32_t food_left;
extern int32_t hunger_state;  // 0 fed, 1 hungry, 2 weak, 3 fainting
extern int32_t load_food_cost;
extern int32_t lost_strength;
extern int32_t scratch_count;
extern int32_t relic_in_use[kRelicKinds];
extern ItemRec *wielded_weapon;
extern ItemRec *worn_armour;
extern ItemRec *worn_rings[kRingSlots];
extern ItemRec *worn_misc[kMiscSlots];
extern RoomRec *hero_room;  // the room the hero is in, null in a passage
extern GridPos direction;
extern int32_t parasite_loss;
extern int32_t last_purse;  // kept only for the save file
