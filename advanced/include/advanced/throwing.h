// The bonus text of weapon names.
#pragma once

#include <records.h>

#include <cstdint>

// "+0", the hit bonus alone, or both bonuses joined by ", ", each
// signed; in a static buffer overwritten by the next call.
const char *format_bonus_text(int32_t hit_bonus, int32_t damage_bonus);
