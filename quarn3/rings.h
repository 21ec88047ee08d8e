// Rings: the "P" and "R" commands, the rings worn, and what they cost in food.
#pragma once

// The "P" and "R" commands.
void put_on_ring();
void remove_ring();
// Asks for a hand: 0 left, 1 right, -1 escaped.
int ask_ring_hand();
// True while a ring of kind `kind` is worn on either hand.
bool wears_ring(int kind);
// The sum of the bonuses of the worn rings of kind `kind`.
int ring_bonus(int kind);
// The extra food the ring on `hand` (0 left, 1 right) costs this turn.
int compute_ring_food_cost(int hand);
