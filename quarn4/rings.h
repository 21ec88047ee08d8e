// Rings put on and taken off.
#pragma once

constexpr int kRingOfProtection = 0;
constexpr int kRingOfAddStrength = 1;
constexpr int kRingOfSustainStrength = 2;
constexpr int kRingOfSearching = 3;
constexpr int kRingOfSeeInvisible = 4;
constexpr int kRingOfAdornment = 5;
constexpr int kRingOfAggravation = 6;
constexpr int kRingOfDexterity = 7;
constexpr int kRingOfIncreaseDamage = 8;
constexpr int kRingOfRegeneration = 9;
constexpr int kRingOfSlowDigestion = 10;
constexpr int kRingOfTeleportation = 11;
constexpr int kRingOfStealth = 12;
constexpr int kRingOfMaintainArmour = 13;

// Whether a ring of `kind` is worn on either hand.
bool wears_ring(int kind);
// The sum of the values of the worn rings of `kind`.
int ring_sum(int kind);

// Asks for a hand: kLeftHand, kRightHand, or -1 on escape.
int ask_ring_hand();
// The "P" command.
void put_on_ring();
// The "R" command.
void remove_ring();
// The extra food the ring on `hand` costs this turn.
int compute_ring_food_cost(int hand);
