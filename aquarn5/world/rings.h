// Rings worn in the eight ring slots. sum_ring_bonus is compiled from
// aquarn7's rings_shared.cpp against this header.
#pragma once

#include <records.h>

#include <cstdint>

// Shared: the sum of the values of the worn rings of the kind.
int32_t sum_ring_bonus(int32_t kind);
// Extra food units per turn for the ring worn in the slot (0 for an empty
// slot); placeholder until the rings are built.
int32_t compute_ring_food_cost(int32_t slot);
// The ring's bonus in its name: "" until it is known, " +2" for the rings
// that carry a bonus, " cursed" for a cursed ring of the cursed kinds.
const char *format_ring_bonus(const ItemRec *ring);
