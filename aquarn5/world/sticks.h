// Zapping sticks.
// Placeholders until this part of the game is built.
#pragma once

#include <cstdint>

// The "z" command; false when nothing was zapped.
bool zap_command(int32_t kind, int32_t flags);
