// Zapping sticks.
// Placeholders until this part of the game is built.
#include <sticks.h>

bool zap_command(int32_t /*kind*/, int32_t /*flags*/) { return false; }
