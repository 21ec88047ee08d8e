// Sticks. Not built yet: nothing is zapped.
#include <sticks.h>

// Not yet built: nothing is zapped.
bool zap_command(int32_t, uint32_t) { return false; }

// Not yet built: a monster's stick does nothing.
void zap_stick_at_hero(CreatureRec *) {}

// Not yet built: the bolt flies nowhere and strikes nothing.
void launch_bolt(CreatureRec *, GridPos, GridPos, bool, int16_t, const char *, int32_t) {}
