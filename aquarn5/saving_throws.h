// The saving throws of every creature.
#pragma once

#include <records.h>

#include <cstdint>

// Whether the creature saves against the type of danger (0 to 4).
bool roll_saving_throw(int32_t type, const CreatureRec *creature, int32_t modifier);
