// Item-kind tables: the fixed rows of every item class and the per-game state
// beside them (running chance totals, appearances, known flags, guesses).
#pragma once

#include <advanced/item_kinds.h>

#include <cstdint>

constexpr int kPotionKinds = 18;
constexpr int kScrollKinds = 20;
constexpr int kRingKinds = 26;
constexpr int kStickKinds = 20;
constexpr int kFoodKinds = 21;
constexpr int kRelicKinds = 16;

extern const ItemKind potion_kind_table[kPotionKinds];
extern const ItemKind scroll_kind_table[kScrollKinds];
extern const ItemKind ring_kind_table[kRingKinds];
extern const ItemKind stick_kind_table[kStickKinds];
extern const ItemKind relic_kind_table[kRelicKinds];
extern const ItemKind food_kind_table[kFoodKinds];

inline int32_t food_value(int kind) { return food_kind_table[kind].curse; }

// The name of a relic kind; "artifact" for a number that is none.
const char *relic_kind_name(int32_t kind);
// Whether a relic kind is a weapon: the daggers, staff, wand, rod, morning
// star, flail and axe.
bool is_weapon_relic(int32_t kind);

// Running chance totals (per mille, the last row 1000), filled at set-up and
// kept in the saved game; the column that random kind picks read.
extern int32_t item_class_chances[kItemClasses];
extern int32_t potion_chances[kPotionKinds];
extern int32_t scroll_chances[kScrollKinds];
extern int32_t ring_chances[kRingKinds];
extern int32_t stick_chances[kStickKinds];
extern int32_t misc_magic_chances[kMiscMagicKinds];
extern int32_t relic_chances[kRelicKinds];
extern int32_t food_chances[kFoodKinds];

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

// A row of the weapon table. `launcher` is the weapon kind that fires the
// missile, kNoLauncher for none; `flags` are the item flags a new weapon gets;
// `speed` is the attack-time factor.
struct WeaponKind {
  const char *name;
  const char *hit_dice;     // melee damage
  const char *thrown_dice;  // damage when thrown or fired
  int32_t launcher;
  uint32_t flags;
  int32_t speed;
  int32_t weight;
  int32_t worth;
};

constexpr int kWeaponKinds = 19;
constexpr int32_t kNoLauncher = 100;

extern const WeaponKind weapon_kind_table[kWeaponKinds];
