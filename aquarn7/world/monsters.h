// Monster kinds and the making of monsters: choosing a kind, filling the
// record, the loot.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int32_t kLastMonsterKind = 124;

// The name of a monster kind row, or null for a row that has none.
const char *monster_kind_name(int32_t row);
int32_t choose_monster_kind(bool wandering, bool no_lords);
void fill_monster_record(ListNode *node, int32_t kind, GridPos spot, bool use_max);
void give_monster_loot(CreatureRec *monster, int32_t chance);
int32_t monster_kind_carry_chance(int32_t kind);
bool monster_kind_has_flag(int32_t kind, uint32_t flag);
void allow_monster_kind_again(int32_t kind);
