// Encumbrance and eating: the weight carried and the idle-turn lock, and the
// eat command.
#pragma once

#include <records.h>

#include <cstdint>

// Set while a turn passed for the timed effects alone must not pass again.
extern bool idle_turn_lock;

// The weight of one pack entry, all its units.
int32_t weigh_item(const ItemRec *item);
// Weight carried against capacity, after a change of strength or load.
void update_encumbrance();
// The same for any creature, recomputing its capacity when asked.
void update_encumbrance(bool recompute_capacity, CreatureRec *creature);
void eat_command();
// When the load passes the capacity, makes the hero drop something.
void check_overload(void *);
