// The item class table and the disguises of the magic kinds.
#include <item_kinds.h>

// name, chance %, worth
ItemKind item_class_table[kItemClasses] = {
    {nullptr, 27, 0},  // "!" potion
    {nullptr, 30, 0},  // "?" scroll
    {nullptr, 17, 0},  // ":" food
    {nullptr, 8, 0},   // ")" weapon
    {nullptr, 8, 0},   // "]" armour
    {nullptr, 5, 0},   // "=" ring
    {nullptr, 5, 0},   // "/" stick
};

KindKnowledge potion_knowledge[kPotionKinds];
KindKnowledge scroll_knowledge[kScrollKinds];
KindKnowledge ring_knowledge[kRingKinds];
KindKnowledge stick_knowledge[kStickKinds];

void accumulate_odds(ItemKind *table, int rows) {
  for (int i = 1; i < rows; i++)
    table[i].probability = static_cast<uint8_t>(table[i].probability + table[i - 1].probability);
}

// Placeholder until the item kinds: scrolls keep no titles.
void make_scroll_titles() {}

// Placeholder until the item kinds: potions keep no colours.
void shuffle_potion_colours() {}

// Placeholder until the item kinds: rings keep no stones.
void shuffle_ring_stones() {}

// Placeholder until the item kinds: sticks keep no materials.
void assign_stick_materials() {}
