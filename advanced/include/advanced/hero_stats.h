// The hero's abilities in effect, with worn gauntlets taken into account, and
// what a missile flies over.
#pragma once

#include <cstdint>

// Miscellaneous magic kinds that change the abilities in effect.
constexpr int32_t kGauntletsOfDexterity = 12;
constexpr int32_t kGauntletsOfOgrePower = 13;

// The strength in effect (gauntlets of ogre power give 18, or 3 cursed).
int32_t get_effective_strength();
// The dexterity in effect (gauntlets of dexterity give 18, or 3 cursed).
int32_t get_effective_dexterity();
// False for rock, secret doors, walls, forest and monsters.
bool lets_missile_pass(int ch);
