// Monster creation: the choice of a kind for the depth, the making of a
// monster, wandering monsters, the moment a monster notices the hero and
// monster loot.
#pragma once

#include <monster_kinds.h>
#include <records.h>

#include <cstdint>

// Letters from shallow to deep for the monsters of a new level, and the same
// with the kinds that never wander in set to 0.
extern const int32_t level_monster_order[kMonsterKinds];
extern const int32_t wandering_monster_order[kMonsterKinds];

// A monster letter for the current depth; `wandering` uses the order
// without the kinds that never wander.
int choose_monster_kind(int wandering);
// Makes a zeroed record a live monster of `letter` at `pos` on the level.
void fill_monster_record(EntityRec *monster, int letter, const GridPos *pos);
// May put one random item into a new monster's pack.
void give_monster_loot(EntityRec *monster);
// Adds one wandering monster out of the hero's room, already chasing.
void wanderer();
// The monster at line y, column x has come into the hero's view: it may
// notice him, a medusa may gaze, a greedy monster heads for gold. Returns
// the monster or null.
EntityRec *wake(int y, int x);
// Every monster of the level wakes and chases.
void rouse_all_monsters();
// A random monster letter, for hallucination and polymorph.
int random_monster_letter();
