// Item records: making random items and items of a chosen kind, the kind
// tables' names, worths and chances, and the blessing word of item names
// (get_blessing_prefix compiled from the shared item-creation routines).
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

constexpr char kPotionClass = '!';
constexpr char kScrollClass = '?';
constexpr char kArmourClass = ']';
constexpr char kRingClass = '=';
constexpr char kStickClass = '/';
constexpr char kMiscClass = ';';
constexpr int32_t kWeaponKinds = 19;

// A new item node of the class index (0 to 7, or kAnyItemClass), on no list.
ListNode *make_random_item(int32_t item_class);
// A new item node of the class character and kind with the bonuses given.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t a, int32_t b);
// The kind tables, by class character.
// A kind of the class by the table's chances.
int32_t pick_kind_of_class(int32_t class_char);
// The first armour row whose cumulative chance exceeds the roll (0 to 99).
int32_t pick_armour_kind(int32_t roll);
const char *item_kind_name(int32_t class_char, int32_t kind);
int32_t item_kind_worth(int32_t class_char, int32_t kind);
int32_t item_kind_bless_chance(int32_t class_char, int32_t kind);
// Whether the weapon kind is made in bunches.
bool weapon_made_in_bunches(int32_t kind);
// "cursed ", "blessed " or "normal " once the bonus is known, else "".
const char *get_blessing_prefix(uint32_t item_flags);
// The item's name for messages, with its count when asked; in a static
// buffer.
const char *describe_item(const ItemRec *item, bool with_count);
// The word for the weapon a monster fights with.
const char *get_weapon_word(const ItemRec *item);
