// Potions, rings, strength and haste.
#pragma once

// The "q" command.
void apply_potion_effect();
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
// Raises (amount above 0) or lowers the hero's strength, a step at a time.
void change_strength(int amount);
// Haste self; a hasted hero faints instead.
void haste_hero();
// After using an item of a magic kind: a known kind loses its guess, an
// unknown one without a guess may be named (with the "askme" option).
void offer_kind_name(int cls, int kind);
