// The score list and the log.
// Placeholders until this part of the game is built.
#pragma once

#include <cstdint>

// Appends the log line and closes the log.
void write_log_line(int32_t score, int32_t reason, int32_t cause);
// Reads, updates, writes and shows the score list.
void update_top_ten(int32_t score, int32_t reason, int32_t cause);
