// The hero's armour class, which the status line shows and the equipment
// rules compute.
#pragma once

#include <cstdint>

// From armour (or the base ac), rings, cloak, bracers and a relic; at most 10.
int32_t compute_armour_class();
