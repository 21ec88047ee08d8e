// Worn rings: what they are and what food they cost. Stand-ins until potions and rings are built:
// the commands do nothing and strength does not change.
#include <chance.h>
#include <item_kinds.h>
#include <potions.h>
#include <records.h>

constexpr int kSearchingCostChance = 33;  // percent, below
constexpr int kSlowDigestionChance = 50;  // percent, below

void apply_potion_effect() {}
void put_on_ring() {}
void remove_ring() {}
void change_strength(int) {}

int compute_ring_food_cost(int hand) {
  const ItemRec *ring = hand >= 0 && hand < kRingHands ? cur_ring[hand] : nullptr;
  if (ring == nullptr) return 0;
  switch (ring->kind) {
    case kRingSustainStrength:
      return 1;
    case kRingSearching:
      return random_below(100) < kSearchingCostChance ? 1 : 0;
    case kRingRegeneration:
      return 2;
    case kRingSlowDigestion:
      return random_below(100) < kSlowDigestionChance ? -1 : 0;
    default:
      return 0;
  }
}

bool wears_ring(int kind) {
  for (const ItemRec *ring : cur_ring)
    if (ring != nullptr && ring->kind == kind) return true;
  return false;
}

int ring_bonus(int kind) {
  int sum = 0;
  for (const ItemRec *ring : cur_ring)
    if (ring != nullptr && ring->kind == kind) sum += ring->value;
  return sum;
}
