// Rings put on and taken off.
#pragma once

constexpr int kRingOfSustainStrength = 2;
constexpr int kRingOfSearching = 3;
constexpr int kRingOfRegeneration = 9;
constexpr int kRingOfTeleportation = 11;

// Whether a ring of `kind` is worn on either hand.
bool wears_ring(int kind);
// The sum of the values of the worn rings of `kind`.
int ring_sum(int kind);

// The "P" command.
void put_on_ring();
// The "R" command.
void remove_ring();
// The extra food the ring on `hand` costs this turn.
int compute_ring_food_cost(int hand);
