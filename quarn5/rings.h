// Putting rings on and taking them off, the rings worn, and what they cost in
// food.
#pragma once

#include <item_kinds.h>

#include <cstdint>

// Extra food per turn of each ring kind; -n means 1 with chance 1 in n.
extern const int32_t ring_food_costs[kRingKinds];

// Whether the hero wears a ring of `kind` on either hand.
bool hero_wears_ring(int kind);
// The extra food the ring on `hand` costs this turn.
int compute_ring_food_cost(int hand);
// The "P" and "R" commands.
void put_on_ring();
void remove_ring();
// Asks for a hand: 0 left, 1 right, -1 cancelled.
int ask_ring_hand();
