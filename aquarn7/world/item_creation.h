// Item creation: the weighted kind pick, random and chosen items, the food
// counters and the blessing word of item names. get_blessing_prefix lives in
// item_creation_shared.cpp, compiled into every game whose own
// item_creation.h declares it.
#pragma once

#include <kinds.h>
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

// A potion kind an alchemy jug holds, chosen at random.
int32_t pick_jug_potion();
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
// Shared: whether a ring of the kind made to order takes the bonus as its
// value (protection, strength, dexterity, damage, slow digestion,
// intelligence, wisdom).
bool ring_takes_bonus(int32_t kind);
// Shared: the value of a miscellaneous item of the kind made to order with
// bonus `bonus`: the jug's potion, the bracers' and the protection cloak's
// bonus, the charges of the chimes, drums, dusts and ointment, the
// displacement cloak's two misses; 0 for the rest (a game gives the book of
// skills its class itself).
int32_t made_misc_value(int32_t kind, int32_t bonus);
// Shared: "cursed ", "blessed " or "normal " once the bonus is known, else "".
const char *get_blessing_prefix(uint32_t item_flags);
