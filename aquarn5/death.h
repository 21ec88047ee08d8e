// The one routine the rules call up to end the game in death (defined in
// endings).
#pragma once

#include <cstdint>

// The tombstone for `cause` (below 0 a special death, else a monster row),
// the score entry and the log line; never returns.
[[noreturn]] void show_death_screen(int16_t cause);
