// Encumbrance and eating: the weight carried and the idle-turn lock, and the
// eat command.
#pragma once

#include <records.h>

// Set while a turn passed for the timed effects alone must not pass again.
extern bool idle_turn_lock;

// Weight carried against capacity, after a change of strength or load.
void update_encumbrance();
// The same for any creature, recomputing its capacity when asked.
void update_encumbrance(bool recompute_capacity, CreatureRec *creature);
void eat_command();
