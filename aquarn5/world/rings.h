// Rings: the summed bonus of the worn rings of a kind (compiled from the
// shared ring routines).
#pragma once

#include <game_state.h>
#include <records.h>

#include <cstdint>

// The summed bonus of the rings of the kind on the eight ring slots.
int32_t sum_ring_bonus(int32_t kind);
