// Item records: making random items and items of a chosen kind.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int32_t kAnyItemClass = -1;
constexpr char kWeaponClass = ')';
constexpr char kRelicClass = ',';
// Rows of the weapon table that monsters shoot with.
constexpr int32_t kShortBow = 2;
constexpr int32_t kArrows = 3;
constexpr int32_t kRocks = 5;
constexpr int32_t kSling = 7;
constexpr int32_t kCrossbow = 9;
constexpr int32_t kCrossbowBolts = 10;

// A new item node of the class index (0 to 7, or kAnyItemClass), on no list.
ListNode *make_random_item(int32_t item_class);
// A new item node of the class character and kind with the bonuses given.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t a, int32_t b);
