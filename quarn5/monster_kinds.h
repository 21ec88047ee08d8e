// The 26 monster kinds, one per capital letter, and the lookups by letter.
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

// The row of a monster letter; a row with the name "monster" and no carry
// chance for anything but "A".."Z".
const MonsterKind &monster_kind_of(int letter);
// The name of the monster kind of an upper-case letter.
const char *monster_kind_name(int letter);
