// The score list and the log.
#pragma once

#include <records.h>

constexpr int kEndListOnly = -1;
constexpr int kEndDeath = 0;
constexpr int kEndQuit = 1;

void prepare_score_file();
void prepare_log_file();
// Enters an ending in the score list (unless no_score) and shows the list.
void update_top_ten(int amount, int ending, int killer);
// Appends the ending's line to the log.
void write_log_line(int ending, int killer);
