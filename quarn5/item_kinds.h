// The item-kind tables with their chances and worths, the pools of colours,
// stones, woods, metals and title syllables, and the appearances a new game
// deals out from them.
#pragma once

#include <kinds.h>

#include <cstdint>

constexpr int kClassKinds = 7;
constexpr int kPotionKinds = 14;
constexpr int kScrollKinds = 18;
constexpr int kRingKinds = 14;
constexpr int kStickKinds = 14;
constexpr int kWeaponKinds = 9;
constexpr int kWeaponRows = 10;  // the weapon kinds and an empty row the save file also holds
constexpr int kArmourKinds = 8;

constexpr int kColourCount = 27;
constexpr int kStoneCount = 26;
constexpr int kWoodCount = 33;
constexpr int kMetalCount = 22;
constexpr int kSyllableCount = 147;
constexpr int kTitleLimit = 40;  // a scroll title never passes this many characters

// Kinds other modules name.
constexpr int kFoodRation = 0;
constexpr int kFoodFruit = 1;
constexpr int kScrollScareMonster = 10;
constexpr int kRingProtection = 0;
constexpr int kRingAddStrength = 1;
constexpr int kRingSeeInvisible = 4;
constexpr int kRingAggravateMonster = 6;
constexpr int kRingDexterity = 7;
constexpr int kRingIncreaseDamage = 8;
constexpr int kStickLight = 0;
constexpr int kWeaponMace = 0;
constexpr int kWeaponShortBow = 2;
constexpr int kWeaponArrow = 3;
constexpr int kWeaponDagger = 4;
constexpr int kArmourRingMail = 1;

// The kind tables, in the game's order; running sums after accumulate_kind_odds.
extern ItemKind class_kinds[kClassKinds];  // potion, scroll, food, weapon, armour, ring, stick
extern ItemKind potion_kinds[kPotionKinds];
extern ItemKind scroll_kinds[kScrollKinds];
extern ItemKind ring_kinds[kRingKinds];  // base worth; the stone's worth is added per game
extern ItemKind stick_kinds[kStickKinds];
extern ItemKind weapon_kinds[kWeaponRows];
extern ItemKind armour_kinds[kArmourKinds];

// The class character of each row of the item-class table.
extern const int class_glyphs[kClassKinds];

struct StoneRow {
  const char *name;
  int32_t worth;  // added to the worth of the ring kind it is dealt to
};

extern const char *const colour_pool[kColourCount];
extern const StoneRow stone_pool[kStoneCount];
extern const char *const wood_pool[kWoodCount];
extern const char *const metal_pool[kMetalCount];
extern const char *const title_syllables[kSyllableCount];

// The appearances of this game's kinds. Colours, stones and materials point
// into the pools; titles are allocated texts.
extern const char *potion_colours[kPotionKinds];
extern char *scroll_titles[kScrollKinds];
extern const char *ring_stones[kRingKinds];
extern const char *stick_materials[kStickKinds];
extern const char *stick_types[kStickKinds];  // "staff" or "wand"

// The name, or while the hero hallucinates a random colour of the pool.
const char *select_colour_word(const char *name);

// Whether a ring kind carries a bonus that its description shows.
bool ring_has_bonus(int kind);

void accumulate_kind_odds();
void make_scroll_titles();
void shuffle_potion_colours();
void shuffle_ring_stones();
void assign_stick_materials();

// The kind row of a potion, scroll, ring or stick; null for other classes.
ItemKind *find_item_kind(const EntityRec *item);
// The unidentified look of a potion, scroll, ring or stick: colour, title,
// stone or material.
const char *kind_appearance(const EntityRec *item);
