// Reading scrolls.
// Placeholders until this part of the game is built.
#pragma once

#include <cstdint>

// The "r" command with kind -1.
void apply_scroll_effect(int32_t kind, int32_t blessing, bool as_command);
