// The ways a game ends: the death screen and leaving on a signal.
#pragma once

#include <cstdint>

[[noreturn]] void show_death_screen(int16_t cause);
[[noreturn]] void leave_on_signal(int ignored);
// The hero climbs out with the quest relic: the game is won.
[[noreturn]] void show_victory_screen();
