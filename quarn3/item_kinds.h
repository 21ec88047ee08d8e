// The kinds of magic items and the item classes, the looks each new game
// gives the unidentified kinds, and what the player knows of them.
#pragma once

#include <cstdint>

// Ring kinds the rules test.
constexpr int kRingProtection = 0;
constexpr int kRingAddStrength = 1;
constexpr int kRingSustainStrength = 2;
constexpr int kRingSearching = 3;
constexpr int kRingSeeInvisible = 4;
constexpr int kRingAggravateMonster = 6;
constexpr int kRingDexterity = 7;
constexpr int kRingIncreaseDamage = 8;
constexpr int kRingRegeneration = 9;
constexpr int kRingSlowDigestion = 10;
constexpr int kRingTeleportation = 11;
constexpr int kRingStealth = 12;

// Stick kinds the rules test.
constexpr int kStickLight = 0;
constexpr int kStickStriking = 1;

// Scroll kinds the rules test.
constexpr int kScrollScareMonster = 7;

// Weapon kinds the rules make.
constexpr int kWeaponArrow = 3;

// Food kinds.
constexpr int kFoodRation = 0;
constexpr int kFoodFruit = 1;

// A row of a kind table: its chance in percent and its worth in gold.
struct ItemKind {
  const char *name;
  int32_t chance;
  int32_t worth;
};

constexpr int kItemClassRows = 7;
constexpr int kPotionKinds = 14;
constexpr int kScrollKinds = 16;
constexpr int kRingKinds = 13;
constexpr int kStickKinds = 14;

constexpr int kColours = 24;
constexpr int kStones = 20;
constexpr int kWoods = 22;
constexpr int kMetals = 11;
constexpr int kSyllables = 159;
constexpr int kSyllableSize = 5;  // at most four letters and the terminator

extern const ItemKind item_class_table[kItemClassRows];
extern const int32_t item_class_chars[kItemClassRows];  // the class each row makes
extern const ItemKind potion_kind_table[kPotionKinds];
extern const ItemKind scroll_kind_table[kScrollKinds];
extern const ItemKind ring_kind_table[kRingKinds];
extern const ItemKind stick_kind_table[kStickKinds];

extern const char *const colour_table[kColours];
extern const char *const stone_table[kStones];
extern const char *const wood_table[kWoods];
extern const char *const metal_table[kMetals];
// Held as characters, not pointers: nothing to relocate when the program loads.
extern const char syllable_table[kSyllables][kSyllableSize];

// The running sums of the chances, made at the start of a new game.
extern int32_t item_class_odds[kItemClassRows];
extern int32_t potion_odds[kPotionKinds];
extern int32_t scroll_odds[kScrollKinds];
extern int32_t ring_odds[kRingKinds];
extern int32_t stick_odds[kStickKinds];

// What this game knows of each kind: its look, whether it is identified and
// the player's own name for it (an allocated text, or none).
extern const char *potion_colour[kPotionKinds];
extern bool potion_known[kPotionKinds];
extern char *potion_guess[kPotionKinds];
extern char *scroll_title[kScrollKinds];  // allocated, counted in live_records
extern bool scroll_known[kScrollKinds];
extern char *scroll_guess[kScrollKinds];
extern const char *ring_stone[kRingKinds];
extern bool ring_known[kRingKinds];
extern char *ring_guess[kRingKinds];
extern const char *stick_material[kStickKinds];
extern const char *stick_type[kStickKinds];  // "staff" for a wood, "wand" for a metal
extern bool stick_known[kStickKinds];
extern char *stick_guess[kStickKinds];

// What the player knows of one kind: its known flag, his guess and its look
// (colour, title, stone or material).
struct KindNames {
  bool *known;
  char **guess;
  const char *look;
};

// The running sums of every chance table and the looks of a new game, in
// the order of their draws.
void deal_out_kinds();
void accumulate_kind_odds();
// The running sums of all five chance tables, as a restored game needs them.
void accumulate_all_kind_odds();
void make_scroll_titles();
void shuffle_potion_colours();
void shuffle_ring_stones();
void assign_stick_materials();
// The names of kind `kind` of class `cls` (potion, scroll, ring or stick);
// false for any other class or a kind outside its table.
bool kind_names_of(int cls, int kind, KindNames *names);
// The name of kind `kind` of a magic class; "" outside the tables.
const char *magic_kind_name(int cls, int kind);
