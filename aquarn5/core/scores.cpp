// The score list and the log.
// Placeholders until this part of the game is built.
#include <scores.h>

void write_log_line(int32_t /*score*/, int32_t /*reason*/, int32_t /*cause*/) {}
void update_top_ten(int32_t /*score*/, int32_t /*reason*/, int32_t /*cause*/) {}
