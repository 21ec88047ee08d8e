// The row of an item-kind table, and the ring kinds the turn acts on.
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
