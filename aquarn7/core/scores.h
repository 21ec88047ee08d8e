// The score list and its generator.
#pragma once

#include <cstdint>

extern int32_t score_seed;  // the state of the score list's own generator

void update_top_ten(uint32_t score, int32_t reason, int32_t cause);
