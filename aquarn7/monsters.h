// Monster kinds and the making of monsters: the difficulty, choosing a kind,
// filling the record, placing monsters, their loot, and undoing what a
// monster holds when it leaves play.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int32_t kLastMonsterKind = 124;

// The greater of the depth and the turns played / 600 + 1.
int32_t difficulty_level();
// The name of a monster kind row, or null for a row that has none.
const char *monster_kind_name(int32_t row);
// A row for the current difficulty; a wanderer comes only from wandering
// kinds, and `no_lords` keeps the choice among the ordinary kinds.
int32_t choose_monster_kind(bool wandering, bool no_lords);
// The row with that glyph nearest the current difficulty, or 0.
int32_t find_monster_by_char(int ch);
// Fills the zeroed creature of `node` from the row, puts it at the spot and
// links it at the head of the level's monsters. `use_max` takes the highest
// values instead of random ones.
void fill_monster_record(ListNode *node, int32_t kind, GridPos spot, bool use_max);
// Makes a monster of the row (0: a random one) near the creature and sets it
// on the hero; false when there is no room, said aloud when `report`.
bool create_monster_near(const CreatureRec *creature, int32_t kind, bool report);
// Places up to count + depth monsters in room 0, half of them unless forced.
void scatter_monsters(int32_t count, bool force);
// Gives the monster what its carry flags name, each with `chance` per cent.
void give_monster_loot(CreatureRec *monster, int32_t chance);
// Fills the quartermaster's pack with goods of one class.
void stock_monster_pack(CreatureRec *monster);
// Undoes what the monster holds on the level: the hold, the suffocation, the
// hero's flight from it, its light.
void release_monster_effects(CreatureRec *monster);
int32_t monster_kind_carry_chance(int32_t kind);
bool monster_kind_has_flag(int32_t kind, uint32_t flag);
// Lets a unique kind be made again.
void allow_monster_kind_again(int32_t kind);
