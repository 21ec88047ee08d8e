// What the hero sees, and the redraw of his surroundings after every action.
// is_spot_visible lives in sight_shared.cpp, compiled into every game whose
// own sight.h declares it.
#pragma once

#include <cstdint>

// Shared: whether the hero can see the square.
bool is_spot_visible(int32_t y, int32_t x);
// Fades the squares the hero has left to what he remembers, draws what he
// sees now, tells the monsters beside him what they stand on, notices side
// openings in a maze and stops a careful run where something appears.
void look_around(bool wake, bool force_opening);
