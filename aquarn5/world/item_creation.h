// Item records: making random items and items of a chosen kind, the kind
// tables' names, worths and chances, and the blessing word of item names
// (get_blessing_prefix compiled from the shared item-creation routines).
// Placeholders until this part of the game is built.
#pragma once

#include <kinds.h>
#include <records.h>

#include <cstdint>

constexpr int32_t kAnyItemClass = -1;
constexpr char kWeaponClass = ')';
constexpr char kRelicClass = ',';

constexpr char kPotionClass = '!';
constexpr char kScrollClass = '?';
constexpr char kArmourClass = ']';
constexpr char kRingClass = '=';
constexpr char kStickClass = '/';
constexpr char kMiscClass = ';';

// A new item node of the class index (0 to 7, or kAnyItemClass), on no list.
ListNode *make_random_item(int32_t item_class);
// A new item node of the class character and kind with the bonuses given;
// gold gets its amount for the depth.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t hit_bonus,
                            int32_t damage_bonus);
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
// The word for the weapon a monster fights with.
const char *get_weapon_word(const ItemRec *item);
