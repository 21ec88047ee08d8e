// What the hero has in use: the worn armour, the worn miscellaneous-magic
// slots, the ring slots and the wielded weapon, kept by the equipment code.
// Every game that compiles the shared ability routines has a header of this
// name. Until the equipment code is built the slots are defined in
// map_placeholders.cpp and the wielded weapon in world_placeholders.cpp.
#pragma once

#include <records.h>

constexpr int kRingSlots = 8;
constexpr int kMiscSlots = 6;  // boots, bracers, cloak, gauntlets, amulet, necklace
constexpr int kBracersSlot = 1;
constexpr int kCloakSlot = 2;
constexpr int kGauntletsSlot = 3;
constexpr int kAmuletSlot = 4;
extern ItemRec *worn_armour;
extern ItemRec *worn_misc[kMiscSlots];
extern ItemRec *worn_rings[kRingSlots];
extern ItemRec *wielded_weapon;
