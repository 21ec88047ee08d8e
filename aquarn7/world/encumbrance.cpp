// Encumbrance and eating. Not built yet: nothing is weighed or eaten.
#include <encumbrance.h>
#include <turns.h>

bool idle_turn_lock = false;

// placeholder: nothing weighs anything.
int32_t weigh_item(const ItemRec *) { return 0; }

// placeholder: nothing is weighed.
void update_encumbrance() {}
void update_encumbrance(bool, CreatureRec *) {}

// placeholder: an overload makes nobody drop anything.
void check_overload(void *) {}

// placeholder: nothing is eaten; takes no time.
void eat_command() { took_time = false; }
