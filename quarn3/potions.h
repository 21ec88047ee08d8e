// Potions and rings.
#pragma once

void apply_potion_effect();
void put_on_ring();
void remove_ring();
// True while a ring of kind `kind` is worn on either hand.
bool wears_ring(int kind);
// The sum of the bonuses of the worn rings of kind `kind`.
int ring_bonus(int kind);
// The extra food the ring on `hand` (0 left, 1 right) costs this turn.
int compute_ring_food_cost(int hand);
// Raises (amount above 0) or lowers the hero's strength.
void change_strength(int amount);
