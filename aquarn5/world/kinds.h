// The weapon and armour tables and the item flags they set. Data only;
// defined in kinds.cpp.
#pragma once

#include <records.h>

#include <cstdint>

// The item classes under the names of the routines shared with aquarn7.
constexpr char WEAPON = ')';
constexpr char ARMOUR = ']';
// A spell flying as a missile; its kind is the stick kind that cast it.
constexpr char kSpellMissile = '*';

constexpr uint32_t IF_METAL = 0x8;
constexpr uint32_t IF_PROTECTED = 0x10;
constexpr uint32_t IF_MISSILE = 0x2000;
constexpr uint32_t IF_BUNCHES = 0x4000;

struct WeaponKind {
  const char *name;
  const char *hit_dice;     // melee damage
  const char *thrown_dice;  // damage when thrown or fired
  int32_t launcher;         // the weapon kind that fires it, kNoLauncher for none
  uint32_t flags;
  int32_t weight;
  int32_t worth;
};

struct ArmourKind {
  const char *name;
  int32_t chance;  // cumulative per cent
  int32_t base_ac;
  int32_t worth;
  int32_t weight;
};

constexpr int kArmourKinds = 10;
constexpr int32_t kNoLauncher = 100;

extern const WeaponKind weapon_kind_table[];
extern const ArmourKind armour_kind_table[kArmourKinds];
