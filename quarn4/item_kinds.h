// The item classes and the per-game disguises and knowledge of the magic
// kinds.
#pragma once

#include <cstdint>

// A row of a kind table: name (none for class rows), chance in percent
// (cumulative once the game starts), worth in gold pieces.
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

// Class rows in order: potion, scroll, food, weapon, armour, ring, stick.
extern ItemKind item_class_table[kItemClasses];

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

// Makes a probability column cumulative: each row adds the row before.
void accumulate_odds(ItemKind *table, int rows);

// The disguises of a new game.
void make_scroll_titles();
void shuffle_potion_colours();
void shuffle_ring_stones();
void assign_stick_materials();
