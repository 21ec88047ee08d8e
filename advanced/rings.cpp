// The summed bonus of a ring kind, the food a worn ring burns and the bonus
// text of ring names, over each game's eight ring slots (game_state.h).
#include <advanced/rings.h>
#include <advanced/throwing.h>
#include <chance.h>
#include <game_state.h>  // the worn slots

#include <cstdio>

namespace {

// Ring kinds whose bonus or food cost these routines read.
enum SharedRingKind : int32_t {
  kRingProtection = 0,
  kRingAddStrength = 1,
  kRingSustainAbility = 2,
  kRingSearching = 3,
  kRingExtraSight = 4,
  kRingAggravateMonster = 6,
  kRingDexterity = 7,
  kRingIncreaseDamage = 8,
  kRingRegeneration = 9,
  kRingSlowDigestion = 10,
  kRingTeleportation = 11,
  kRingAddIntelligence = 13,
  kRingIncreaseWisdom = 14,
  kRingSustainHealth = 15,
  kRingCarrying = 16,
  kRingIllumination = 17,
  kRingVampiricRegeneration = 23,
};

}  // namespace

int32_t sum_ring_bonus(int32_t kind) {
  int32_t sum = 0;
  for (const ItemRec *ring : worn_rings)
    if (ring != nullptr && ring->kind_index == kind) sum += ring->value;
  return sum;
}

int32_t compute_ring_food_cost(int32_t slot) {
  if (slot < 0 || slot >= kRingSlots || worn_rings[slot] == nullptr) return 0;
  const ItemRec *ring = worn_rings[slot];
  switch (ring->kind_index) {
    case kRingSustainAbility:
    case kRingSustainHealth:
      return 1;
    case kRingSearching:
    case kRingExtraSight:
      return next_random() % 100 < 33 ? 1 : 0;
    case kRingRegeneration:
      return 2;
    case kRingSlowDigestion:
      return ring->value >= 0 ? -(ring->value + 1) : -ring->value;
    case kRingVampiricRegeneration:
      return 3;
    default:
      return 0;
  }
}

const char *format_ring_bonus(const ItemRec *ring) {
  static char text[40];
  if ((ring->item_flags & IF_BONUS_KNOWN) == 0) return "";
  switch (ring->kind_index) {
    case kRingProtection:
    case kRingAddStrength:
    case kRingDexterity:
    case kRingIncreaseDamage:
    case kRingSlowDigestion:
    case kRingAddIntelligence:
    case kRingIncreaseWisdom:
      snprintf(text, sizeof text, " %s", format_bonus_text(ring->value, 0));
      return text;
    case kRingAggravateMonster:
    case kRingTeleportation:
    case kRingCarrying:
    case kRingIllumination:
      return (ring->item_flags & IF_CURSED) != 0 ? " cursed" : "";
    default:
      return "";
  }
}
