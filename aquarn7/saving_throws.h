// The saving throws of every creature: the base numbers of each class and
// the roll against them.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int kSaveKinds = 5;
constexpr int kSaveClasses = 10;  // the nine classes and the monsters

// The base number a class must roll for each kind of saving throw.
extern const int32_t save_table[kSaveClasses][kSaveKinds];

// Whether the creature saves against a throw of the kind (0 to 4).
bool roll_saving_throw(int32_t kind, const CreatureRec *creature, int32_t modifier);
