// The hero's abilities in effect, with worn gauntlets taken into account;
// compiled from the shared hero routines.
#pragma once

#include <game_state.h>
#include <records.h>

#include <cstdint>

constexpr char MISC_MAGIC = ';';
constexpr int32_t kGauntletsOfDexterity = 12;
constexpr int32_t kGauntletsOfOgrePower = 13;

// Strength in effect: 18 with gauntlets of ogre power, 3 when they are cursed.
int32_t get_effective_strength();
// Dexterity in effect: the same for gauntlets of dexterity.
int32_t get_effective_dexterity();
// Whether a thrown missile flies over the map character.
bool lets_missile_pass(int ch);
