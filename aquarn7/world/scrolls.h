// Scrolls and their effects.
#pragma once

#include <cstdint>

void apply_scroll_effect(int32_t kind, uint32_t flags, int32_t identify);
