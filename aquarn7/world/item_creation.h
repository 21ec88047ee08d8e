// Item creation: the weapon and armour figures, random and chosen items, and
// the food counters.
#pragma once

#include <records.h>

#include <cstdint>

// Item maker counters: levels built since food was last made, food made here.
extern int32_t levels_without_food;
extern int32_t food_this_level;

// The base armour class of an armour kind.
int32_t armour_kind_base_ac(int32_t kind);
// The attack speed of a weapon kind.
int32_t weapon_kind_speed(int32_t kind);
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t a, int32_t b);
ListNode *make_random_item(int32_t category, bool allow_bad);
