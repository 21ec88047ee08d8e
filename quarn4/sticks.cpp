// Sticks.
#include <sticks.h>

// Placeholder until sticks: nothing is zapped.
void zap_command() {}
