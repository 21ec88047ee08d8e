// Whether the hero sees a square, compiled from aquarn7's sight_shared.cpp
// against this header.
#pragma once

#include <cstdint>

// Shared: whether the hero can see the square.
bool is_spot_visible(int32_t y, int32_t x);
