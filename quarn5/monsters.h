// Monster kinds and creation: the table of the 26 kinds, the choice of a kind
// for the depth, the making of a monster, wandering monsters, the moment a
// monster notices the hero and monster loot.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int kMonsterKinds = 26;

// A row of the monster table.
struct MonsterKind {
  const char *name;
  int32_t carry;    // percent: chance of carrying an item, and of heading for one
  uint32_t flags;   // the creature flags a new monster starts with
  StatBlock stats;  // base stats; hit points are rolled when a monster is made
};

// Rows "A" to "Z". Only the stat blocks change in play: a restored game
// brings back its own.
extern MonsterKind monster_kind_table[kMonsterKinds];
// Letters from shallow to deep for the monsters of a new level, and the same
// with the kinds that never wander in set to 0.
extern const int32_t level_monster_order[kMonsterKinds];
extern const int32_t wandering_monster_order[kMonsterKinds];

// The row of a monster letter; a row with the name "monster" and no carry
// chance for anything but "A".."Z".
const MonsterKind &monster_kind_of(int letter);
// The name of the monster kind of an upper-case letter.
const char *monster_kind_name(int letter);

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
