// Rings: what a ring does when put on, the food the worn rings burn, the
// bonus of the worn rings of a kind and the bonus text of ring names.
// sum_ring_bonus, compute_ring_food_cost and format_ring_bonus live in
// rings_shared.cpp, compiled into every game whose own rings.h declares them.
#pragma once

#include <records.h>

#include <cstdint>

// Shared: the summed bonus of the worn rings of a kind.
int32_t sum_ring_bonus(int32_t kind);
// What the ring just put on starts doing; then the status line and the
// kind's guess name.
void apply_ring_effects(ListNode *node);
// The extra food the ring in a slot (0 to 7) burns this turn; negative when
// it saves food, 0 for an empty slot.
int32_t compute_ring_food_cost(int32_t slot);
// Once the bonus is known: a blank and the signed bonus for rings with a
// number, " cursed" for a cursed ring of aggravation, teleportation, carrying
// or illumination; else "". The bonus text is overwritten by the next call.
const char *format_ring_bonus(const ItemRec *ring);
