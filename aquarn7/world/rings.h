// Rings: the bonuses of the worn rings.
#pragma once

#include <cstdint>

// The summed bonus of the worn rings of a kind.
int32_t sum_ring_bonus(int32_t kind);
