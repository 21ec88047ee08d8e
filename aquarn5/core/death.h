// The death screen, for the rules of the lower floors that kill the hero
// (defined in endings).
#pragma once

#include <cstdint>

// The tombstone for `cause`: a monster-kind row or a negative cause code.
[[noreturn]] void show_death_screen(int16_t cause);
