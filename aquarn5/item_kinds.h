// Item-kind tables: the fixed rows of every item class and the per-game state
// beside them (running chance totals, appearances, known flags, guesses).
// Data only; the advanced games' shared kind routines read it through this
// header.
#pragma once

#include <advanced/item_kinds.h>

#include <cstdint>

// A spell flying as a missile; its kind is the stick kind that cast it.
constexpr char kSpellMissile = '*';

// A row of the weapon table: damage wielded and thrown, the launcher a
// missile needs (kNoLauncher for none), the item flags it gives.
struct WeaponKind {
  const char *name;
  const char *hit_dice;
  const char *thrown_dice;
  int32_t launcher;
  uint32_t flags;
  int32_t weight;
  int32_t worth;
};

constexpr int32_t kNoLauncher = 100;
constexpr int kWeaponKinds = 19;
constexpr int kPotionKinds = 12;
constexpr int kScrollKinds = 17;
constexpr int kRingKinds = 24;
constexpr int kStickKinds = 20;
constexpr int kRelicKinds = 11;

// Rows of the item-class table, in its order.
constexpr int kClassPotion = 0;
constexpr int kClassScroll = 1;
constexpr int kClassFood = 2;
constexpr int kClassWeapon = 3;
constexpr int kClassArmour = 4;
constexpr int kClassRing = 5;
constexpr int kClassStick = 6;
constexpr int kClassMiscMagic = 7;
constexpr int kClassRelic = 8;

extern const ItemKind potion_kind_table[kPotionKinds];
extern const ItemKind scroll_kind_table[kScrollKinds];
extern const ItemKind ring_kind_table[kRingKinds];
extern const ItemKind stick_kind_table[kStickKinds];
extern const ItemKind relic_kind_table[kRelicKinds];
extern const WeaponKind weapon_kind_table[kWeaponKinds];
// What a relic looks like before it is known.
extern const char *const relic_looks[kRelicKinds];

// Running chance totals (per mille, the last row 1000), filled at set-up.
extern int32_t item_class_chances[kItemClasses];
extern int32_t potion_chances[kPotionKinds];
extern int32_t scroll_chances[kScrollKinds];
extern int32_t ring_chances[kRingKinds];
extern int32_t stick_chances[kStickKinds];
extern int32_t misc_magic_chances[kMiscMagicKinds];

// What this game's items look like while unknown, and what the player knows.
extern const char *potion_colours[kPotionKinds];
extern const char *ring_stones[kRingKinds];
extern const char *stick_materials[kStickKinds];
extern const char *stick_types[kStickKinds];  // "staff" or "wand"
extern char *scroll_titles[kScrollKinds];     // counted blocks
extern bool potion_known[kPotionKinds];
extern bool scroll_known[kScrollKinds];
extern bool ring_known[kRingKinds];
extern bool stick_known[kStickKinds];
extern bool misc_known[kMiscMagicKinds];
extern char *potion_guess[kPotionKinds];  // the player's name for the kind, or null
extern char *scroll_guess[kScrollKinds];
extern char *ring_guess[kRingKinds];
extern char *stick_guess[kStickKinds];
extern char *misc_guess[kMiscMagicKinds];
