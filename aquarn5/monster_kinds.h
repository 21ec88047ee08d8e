// The monster kind table: one fixed row per kind, roughly in order of
// danger, and beside it the columns that change in play and are saved.
#pragma once

#include <cstdint>

constexpr int kMonsterKinds = 121;
constexpr int kKindFlagSlots = 26;
constexpr int kKindFlagsApplied = 25;      // creation ORs in the first 25 slots
constexpr int32_t kLastOrdinaryKind = 95;  // rows 96 to 119 are unique
constexpr int32_t kLastUniqueKind = 119;
constexpr int32_t kQuartermasterKind = 120;

struct MonsterKind {
  const char *name;
  int16_t carry_chance;  // per cent, for each kind of treasure its flags allow
  uint8_t may_be_made;   // start value of monster_may_be_made
  uint8_t wanders;       // start value of monster_wanders
  char glyph;
  const char *intelligence;  // "N" or "N-M"
  uint32_t flag_constants[kKindFlagSlots];
  const char *summoned_kind;  // the name of the kind it calls, or null
  int16_t summon_count;       // start value of monster_summon_count
  int16_t exp_per_hit_point;
  int16_t strength;
  int32_t experience;
  int32_t level;
  int32_t armour_class;
  const char *hit_dice;  // "NdM" or "NdM+K"
  const char *damage;    // attack dice joined by "/"
};

extern const MonsterKind monster_kind_table[kMonsterKinds];

// The changing columns, saved with the game.
extern uint8_t monster_may_be_made[kMonsterKinds];
extern uint8_t monster_wanders[kMonsterKinds];
extern int16_t monster_summon_count[kMonsterKinds];

// Sets the changing columns from the table, as for a new game.
void reset_monster_kinds();
// Whether the row lists the flag constant among its flags.
bool kind_has_flag(int32_t kind, uint32_t flag);
