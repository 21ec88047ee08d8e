// The monster kinds, the letter lists by depth, and bringing monsters into
// play: creation, wanderers, waking, rousing and genocide.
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
constexpr int kLetterListSize = kMonsterKinds + 1;

extern const MonsterKind monster_kind_table[kMonsterKinds];
// The base statistics of each kind, in letter order (saved with the game).
extern StatBlock monster_kind_stats[kMonsterKinds];
extern char depth_monster_letters[kLetterListSize];
extern char wanderer_monster_letters[kLetterListSize];

// The row of a letter "A".."Z", or none.
const MonsterKind *monster_kind_of(int letter);
// The name of the monster kind drawn as `letter`.
const char *monster_kind_name(int letter);
// The carry chance of a monster's kind (0 for none).
int monster_carry_chance(const EntityRec &monster);

// A letter for a new monster at this depth (from the wanderer list when
// `wandering`); 0 when genocide has blanked the whole list.
int choose_monster_kind(bool wandering);
// Fills a zeroed record as a monster of `letter` at `pos`, links it on the
// level and enters it in the map.
void fill_monster_record(EntityRec *monster, int letter, const GridPos &pos);
// Allocates and makes a level monster at `pos`; none when none could be made.
EntityRec *create_level_monster(const GridPos &pos);
// With the kind's carry chance gives the monster an object.
void give_monster_treasure(EntityRec *monster);
// Places one wandering monster outside the hero's room, or none.
void wanderer();
// The monster at (y, x) has come into the hero's view; returns it.
EntityRec *wake(int y, int x);
// The monster starts chasing: not held, running, with a new goal.
void start_chasing(EntityRec *monster);
// The monster at `pos`, if any, starts chasing.
void rouse_monster_at(const GridPos &pos);
// Every monster on the level starts chasing.
void rouse_all_monsters();
// The genocide dialogue.
void genocide_monster_kind();
