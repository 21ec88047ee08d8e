// Potions and rings.
#pragma once

void apply_potion_effect();
void put_on_ring();
void remove_ring();
// The extra food the ring on `hand` (0 left, 1 right) costs this turn.
int compute_ring_food_cost(int hand);
// Raises (amount above 0) or lowers the hero's strength.
void change_strength(int amount);
