// Outdoor levels: the sectors of open country.
#pragma once

#include <cstdint>

void make_outdoor_level(int32_t line, int32_t col, int32_t line_step, int32_t col_step,
                        bool first_line);
