// Item creation: the weighted kind pick, random and chosen items, the food
// counters (the blessing word and the values of items made to order are the
// advanced games' shared ones).
#pragma once

#include <advanced/item_creation.h>
#include <item_kinds.h>
#include <records.h>

#include <cstdint>

// Item maker counters: levels built since food was last made, food made here.
extern int32_t levels_without_food;
extern int32_t food_this_level;

// Indexes of item_class_table, the categories make_random_item takes.
constexpr int32_t kAnyCategory = -1;
constexpr int32_t kPotionCategory = 0;
constexpr int32_t kScrollCategory = 1;
constexpr int32_t kFoodCategory = 2;
constexpr int32_t kWeaponCategory = 3;
constexpr int32_t kArmourCategory = 4;
constexpr int32_t kRingCategory = 5;
constexpr int32_t kStickCategory = 6;
constexpr int32_t kMiscMagicCategory = 7;
// The base armour class of an armour kind.
int32_t armour_kind_base_ac(int32_t kind);
// The attack speed of a weapon kind.
int32_t weapon_kind_speed(int32_t kind);
// A random row of a table by its running chance totals (per mille).
int32_t pick_one(const ItemKind *table, const int32_t *totals, int32_t rows);
// A new unlinked item of the class and kind: `a` and `b` are the bonuses of
// a weapon, the enchantment of armour, the bonus of a ring, the charges of a
// stick, the value of miscellaneous magic.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t a, int32_t b);
// A new unlinked random item of a category (kAnyCategory for any); with
// `allow_bad` it may be cursed and of a kind that always is.
ListNode *make_random_item(int32_t category, bool allow_bad);
