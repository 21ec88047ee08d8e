// Item-kind tables, the appearances dealt to them, and the hero's set-up.
#pragma once

#include <records.h>

#include <cstdint>

// A row of an item-kind table.
struct ItemKind {
  const char *name;
  int32_t probability;  // percent; a running sum after accumulate_kind_odds
  int32_t worth;
  char *called;   // the player's own name for an unidentified kind, or null
  int32_t known;  // the kind is identified
};

// Ring kinds the turn acts on.
constexpr int kRingSearching = 3;
constexpr int kRingTeleportation = 11;

void accumulate_kind_odds();
void set_up_hero();
void make_scroll_titles();
void shuffle_potion_colours();
void shuffle_ring_stones();
void assign_stick_materials();

// The kind row of a potion, scroll, ring or stick; null for other classes.
ItemKind *find_item_kind(const EntityRec *item);
// The unidentified look of a potion, scroll, ring or stick: colour, title,
// stone or material.
const char *kind_appearance(const EntityRec *item);
