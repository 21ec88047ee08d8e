// The score list and its generator.
#pragma once

#include <cstdint>

extern int32_t score_seed;  // the state of the score list's own generator

// Why a game ended, as the score list and the log record it.
constexpr int32_t kReasonKilled = 0;
constexpr int32_t kReasonQuit = 1;
constexpr int32_t kReasonWon = 2;

void update_top_ten(uint32_t score, int32_t reason, int32_t cause);
// Appends the game's line to the log.
void write_log_line(uint32_t score, int32_t reason, int32_t cause);
