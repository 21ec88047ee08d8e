// What the hero has in use: the worn armour, the worn miscellaneous-magic
// slots, the ring slots and the wielded weapon, and the commands that change
// them. Every game that compiles the shared ability routines has a header of
// this name.
#pragma once

#include <records.h>

constexpr int kRingSlots = 8;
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

void wield_command();
void wear_command();
void remove_worn_command();
