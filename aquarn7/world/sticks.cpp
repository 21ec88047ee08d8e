// Sticks. Not built yet: nothing is zapped.
#include <sticks.h>

// Not yet built: nothing is zapped.
bool zap_command(int32_t, uint32_t) { return false; }
