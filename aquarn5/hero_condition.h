// The hero's condition between fights: what he carries and whether it slows
// him, his experience level, strength and armour class. (compute_armour_class
// is declared in armour_class.h for the status line.)
#pragma once

#include <records.h>

#include <cstdint>

// The hero classes.
constexpr int32_t kFighter = 0;
constexpr int32_t kMagician = 1;
constexpr int32_t kCleric = 2;
constexpr int32_t kThief = 3;
// Hunger states that weaken the hero.
constexpr int32_t kHungerWeak = 2;
constexpr int32_t kHungerFainting = 3;

constexpr int32_t kUnburdened = 1;
constexpr int32_t kBurdened = 2;
constexpr int32_t kHeavilyBurdened = 3;

extern int32_t encumbrance_level;  // kUnburdened to kHeavilyBurdened

// Recomputes the pack's weight (and, when asked, the capacity) and sets the
// encumbrance level.
void update_encumbrance(bool recompute_capacity);
// The weight of everything in the hero's pack.
int32_t weigh_pack();
// The hero's carrying capacity.
int32_t compute_carry_capacity();
// Makes the hero drop things while the pack is heavier than he can carry;
// also the fuse that repeats the check until he stands on floor.
void check_overload(void *);
// Sets the level from the experience, with the hit points and greeting of
// each level gained; the experience at which the next level begins.
uint32_t update_experience_level(bool reset_spent_points);
// Raises the hero to the next level.
uint32_t gain_hero_level(bool reset_spent_points);
// Adds to strength (negative to lose); none left kills the hero.
void change_strength(int32_t amount);
