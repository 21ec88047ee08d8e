// The score list, the log and the victory screen.
#pragma once

#include <death.h>

#include <cstdint>

constexpr int kEndDeath = 0;
constexpr int kEndQuit = 1;
constexpr int kEndVictory = 2;
constexpr int kEndListOnly = -1;

// Enters a finished game in the score list and shows the list; `reason` is
// kEndListOnly to show the list alone.
void update_top_ten(int32_t amount, int reason, int killer);
// Appends the finished game's line to the log.
void write_log_line(int reason, int killer);
// The ending of a won game; never returns.
[[noreturn]] void show_victory_screen();
