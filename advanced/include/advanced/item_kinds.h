// The item-kind tables both advanced games keep alike: the row of a kind
// table, and the item classes, the miscellaneous magic kinds and the armour
// kinds. Data only; defined in item_kinds.cpp.
#pragma once

#include <cstdint>

// One row of an item-kind table. `chance` is per mille; the running totals
// that random picks read live in the matching *_chances array.
struct ItemKind {
  const char *name;
  int32_t chance;
  int32_t worth;  // the item-class table keeps the class's default weight here
  int32_t curse;  // per cent born cursed; a food table keeps the food value here
  int32_t bless;  // per cent born blessed
};

// A row of the armour table; `chance` is the running total in per cent.
struct ArmourKind {
  const char *name;
  int32_t chance;
  int32_t base_ac;
  int32_t worth;
  int32_t weight;
};

constexpr int kItemClasses = 9;
constexpr int kMiscMagicKinds = 22;
constexpr int kArmourKinds = 10;

extern const ItemKind item_class_table[kItemClasses];  // worth = default weight
extern const ItemKind misc_magic_kind_table[kMiscMagicKinds];
extern const ArmourKind armour_kind_table[kArmourKinds];
