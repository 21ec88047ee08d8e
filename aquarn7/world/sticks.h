// Sticks: zapping wands and staves.
#pragma once

#include <cstdint>

bool zap_command(int32_t kind, uint32_t flags);
