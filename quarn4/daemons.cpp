// The standing daemons and fuses.
#include <daemons.h>

// Placeholder until the daemons: no hit points come back.
void regenerate_hp(int) {}

// Placeholder until the daemons: no wanderer is rolled.
void start_wanderer_daemon(int) {}

// Placeholder until the daemons: food is not used up.
void digest_food(int) {}
