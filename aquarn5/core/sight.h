// Whether the hero sees a square, compiled from the shared sight routine.
#pragma once

#include <cstdint>

// False while the hero is blind; true in his own lit room (along an open
// corridor in a maze) or close by him.
bool is_spot_visible(int32_t y, int32_t x);
