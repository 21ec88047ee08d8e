// The fighting numbers new items are made with: the weapon table, the armour
// classes, and the making of a weapon or a stick.
#pragma once

#include <item_kinds.h>
#include <records.h>

#include <cstdint>

struct WeaponKind {
  const char *damage;         // wielded, a dice text such as "2x4"
  const char *thrown_damage;  // thrown
  int32_t launcher;           // weapon kind needed to shoot it, -1 for none
  uint32_t flags;             // OF_MISSILE, OF_MANY
};

extern const WeaponKind weapon_table[kWeaponKinds];
// Armour class of each armour kind; lower is better.
extern const int32_t armour_class_table[kArmourKinds];

// Makes `item` a weapon of `kind` (0..8): damage, launcher, flags and, for
// daggers and the kinds made in numbers, a count and a new group.
void set_weapon_stats(EntityRec *item, int kind);
// Damage texts and charges of a new stick of its kind.
void prepare_new_stick(EntityRec *item);
// "+%d" (or "%d" below 0) of `first`, followed for weapons by ",+%d" of `second`.
const char *format_bonus_text(int first, int second, int item_class);
