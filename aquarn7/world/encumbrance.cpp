// Encumbrance and eating. Not built yet: nothing is weighed or eaten.
#include <encumbrance.h>
#include <turns.h>

bool idle_turn_lock = false;

// Not yet built: nothing is weighed.
void update_encumbrance() {}
void update_encumbrance(bool, CreatureRec *) {}

// Not yet built: nothing is eaten; takes no time.
void eat_command() { took_time = false; }
