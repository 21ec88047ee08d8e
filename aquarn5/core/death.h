// The tombstone, for the rules that kill the hero (defined in endings).
#pragma once

#include <cstdint>

// The tombstone for `cause` (below 0 a special death, else a monster row).
[[noreturn]] void show_death_screen(int16_t cause);
