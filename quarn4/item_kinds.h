// The item classes and kinds with their chances and worths, and the per-game
// disguises and knowledge of the magic kinds.
#pragma once

#include <cstdint>

// A row of a kind table: name (none for class rows), chance in percent,
// worth in gold pieces.
struct ItemKind {
  const char *name;
  uint8_t probability;
  int16_t worth;
};

constexpr int kItemClasses = 7;
constexpr int kPotionKinds = 14;
constexpr int kScrollKinds = 15;
constexpr int kRingKinds = 14;
constexpr int kStickKinds = 14;
constexpr int kMostKinds = kScrollKinds;
constexpr int kScrollTitleWidth = 40;

constexpr int kScrollOfIdentify = 5;
constexpr int kScrollOfScareMonster = 6;
constexpr int kScrollOfGenocide = 14;
constexpr int kFruitKind = 1;

// Class rows in order: potion, scroll, food, weapon, armour, ring, stick.
extern const ItemKind item_class_table[kItemClasses];
extern const char item_class_chars[kItemClasses];
extern const ItemKind potion_kind_table[kPotionKinds];
extern const ItemKind scroll_kind_table[kScrollKinds];
extern const ItemKind ring_kind_table[kRingKinds];
extern const ItemKind stick_kind_table[kStickKinds];

// The running sums of the chances, filled at the start of a game: each
// entry is its row's chance plus all rows before, the last one 100.
extern uint8_t class_odds[kItemClasses];
extern uint8_t potion_odds[kPotionKinds];
extern uint8_t scroll_odds[kScrollKinds];
extern uint8_t ring_odds[kRingKinds];
extern uint8_t stick_odds[kStickKinds];

// What the game knows of one magic kind.
struct KindKnowledge {
  const char *disguise;  // colour, title, stone or material
  uint8_t known;         // the kind is identified
  char *called;          // the player's name for it, or none
};

extern KindKnowledge potion_knowledge[kPotionKinds];
extern KindKnowledge scroll_knowledge[kScrollKinds];
extern KindKnowledge ring_knowledge[kRingKinds];
extern KindKnowledge stick_knowledge[kStickKinds];
// A ring kind's worth with its stone's worth added.
extern int16_t ring_worth[kRingKinds];
// "wand" or "staff" for each stick kind.
extern const char *stick_type[kStickKinds];
// The scroll titles of this game, owned here.
extern char scroll_titles[kScrollKinds][kScrollTitleWidth + 1];

// The disguise tables.
constexpr int kColourCount = 27;
constexpr int kStoneCount = 26;
constexpr int kWoodCount = 33;
constexpr int kMetalCount = 22;
constexpr int kSyllableCount = 159;
struct Stone {
  const char *name;
  int16_t worth;
};
extern const char *const colour_names[kColourCount];
extern const Stone stone_table[kStoneCount];
extern const char *const wood_names[kWoodCount];
extern const char *const metal_names[kMetalCount];
extern const char *const title_syllables[kSyllableCount];

// Fills `odds` with the running sums of the chances of `table`.
void accumulate_odds(const ItemKind *table, uint8_t *odds, int rows);

// The chances and disguises of a new game: the class odds, then the four
// routines below in order.
void prepare_item_kinds();
// The disguises of a new game; each also fills its kind table's odds.
void make_scroll_titles();
void shuffle_potion_colours();
void shuffle_ring_stones();
void assign_stick_materials();
