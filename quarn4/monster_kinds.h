// The 26 monster kinds, one per capital letter, and the lookups by letter.
#pragma once

#include <records.h>

#include <cstdint>

// A row of the monster table; the kind's base statistics, which a saved
// game brings back, are in monster_kind_stats.
struct MonsterKind {
  const char *name;
  int16_t carry_chance;  // percent; read as its low byte
  uint16_t flags;
};

constexpr int kMonsterKinds = 26;

extern const MonsterKind monster_kind_table[kMonsterKinds];
// The base statistics of each kind, in letter order (saved with the game).
extern StatBlock monster_kind_stats[kMonsterKinds];

// The row of a letter "A".."Z", or none.
const MonsterKind *monster_kind_of(int letter);
// The name of the monster kind drawn as `letter`.
const char *monster_kind_name(int letter);
// The carry chance of a monster's kind (0 for none).
int monster_carry_chance(const EntityRec &monster);
