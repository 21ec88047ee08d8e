// The worn rings' summed bonus of a kind, the food a worn ring burns and the
// bonus text of ring names, over each game's eight ring slots.
#pragma once

#include <records.h>

#include <cstdint>

// The summed bonus of the worn rings of a kind.
int32_t sum_ring_bonus(int32_t kind);
// The extra food the ring in a slot (0 to 7) burns this turn; negative when
// it saves food, 0 for an empty slot.
int32_t compute_ring_food_cost(int32_t slot);
// Once the bonus is known: a blank and the signed bonus for rings with a
// number, " cursed" for a cursed ring of aggravation, teleportation, carrying
// or illumination; else "". The bonus text is overwritten by the next call.
const char *format_ring_bonus(const ItemRec *ring);
