// Death and victory.
#pragma once

// Climbing out with the amulet; never returns.
[[noreturn]] void show_victory_screen();
// The tombstone for a death by `killer`; never returns.
[[noreturn]] void show_death_screen(int killer);
