// The game's progress and what the hero has in use. Data only; defined in
// startup.cpp, command.cpp and equipment.cpp.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t turn_counter;  // turns played
extern bool in_daylight;      // day or night; flips every 400 turns
extern bool playing;
extern int32_t parasite_loss;
extern int32_t quest_relic;

// What the hero has in use: the ring and miscellaneous slots, in their order.
constexpr int kRingSlots = 8;  // 0 to 3 the left hand, 4 to 7 the right
constexpr int kMiscSlots = 6;  // boots, bracers, cloak, gauntlets, amulet, necklace
constexpr int kBootsSlot = 0;
constexpr int kBracersSlot = 1;
constexpr int kCloakSlot = 2;
constexpr int kGauntletsSlot = 3;
constexpr int kAmuletSlot = 4;
constexpr int kNecklaceSlot = 5;
extern ItemRec *worn_armour;
extern ItemRec *worn_misc[kMiscSlots];
extern ItemRec *worn_rings[kRingSlots];
extern ItemRec *wielded_weapon;
