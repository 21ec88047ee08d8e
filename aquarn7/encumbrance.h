// Encumbrance: what an item, a pack and a creature can carry, the hero's load
// level and the forced drop of an overloaded hero (the weight of one entry is
// the advanced games' shared one).
#pragma once

#include <advanced/encumbrance.h>
#include <records.h>

#include <cstdint>

// Set while the overload check runs: an idle turn passes no time then.
extern bool idle_turn_lock;

// The weight of a creature's pack, never below 0; the hero's rings of
// carrying make it a quarter lighter each, a quarter heavier when cursed.
int32_t weigh_pack(const CreatureRec *creature);
// 50 per point of strength in effect plus 1100; a weak hero loses a tenth,
// a fainting one half.
int32_t compute_carry_capacity(const CreatureRec *creature);
// Weighs the pack again (and the capacity when asked); for the hero the load
// level follows.
void update_encumbrance(bool recompute_capacity, CreatureRec *creature);
// Makes an overloaded hero drop something; on a square where nothing can be
// dropped it tries again next turn. Also a fuse.
void check_overload(void *);
