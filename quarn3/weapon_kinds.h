// The weapon and armour kinds.
#pragma once

#include <records.h>

struct WeaponKind {
  const char *name;
  const char *damage;
  const char *thrown;
  int32_t launcher;  // the kind that fires it; kNoLauncher when none
  uint32_t flags;    // IF_MISSILE, IF_MANY
};

constexpr int kWeaponKinds = 12;

// name, damage, thrown damage, launcher, flags
inline constexpr WeaponKind weapon_kind_table[kWeaponKinds] = {
    {"mace", "2d4", "1d3", kNoLauncher, 0},
    {"long sword", "1d10", "1d2", kNoLauncher, 0},
    {"short bow", "1d1", "1d1", kNoLauncher, 0},
    {"arrow", "1d1", "1d6", 2, IF_MISSILE | IF_MANY},
    {"dagger", "1d6", "1d4", kNoLauncher, IF_MISSILE},
    {"rock", "1d2", "1d4", 7, IF_MISSILE | IF_MANY},
    {"two handed sword", "3d6", "1d2", kNoLauncher, 0},
    {"sling", "0d0", "0d0", kNoLauncher, 0},
    {"dart", "1d1", "1d3", kNoLauncher, IF_MISSILE | IF_MANY},
    {"crossbow", "1d1", "1d1", kNoLauncher, 0},
    {"crossbow bolt", "1d2", "1d10", 9, IF_MISSILE | IF_MANY},
    {"spear", "1d8", "1d6", kNoLauncher, IF_MISSILE},
};

struct ArmourKind {
  const char *name;
  int32_t chance;  // percent
  int32_t base;    // armour class when new
};

constexpr int kArmourKinds = 8;

// name, chance %, base armour class
inline constexpr ArmourKind armour_kind_table[kArmourKinds] = {
    {"leather armor", 20, 8}, {"ring mail", 15, 7},  {"studded leather armor", 15, 7},
    {"scale mail", 13, 6},    {"chain mail", 12, 5}, {"splint mail", 10, 4},
    {"banded mail", 10, 4},   {"plate mail", 5, 3},
};
