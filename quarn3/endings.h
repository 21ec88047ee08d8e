// Death and victory.
#pragma once

// Climbing out with the amulet; never returns.
[[noreturn]] void show_victory_screen();
