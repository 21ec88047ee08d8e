// The monster kind table: one fixed row per kind in order of difficulty, and
// beside it the columns that change in play and are saved with the game.
#pragma once

#include <cstdint>

constexpr int kMonsterKinds = 126;
constexpr int kKindFlags = 25;
constexpr int32_t kLastOrdinaryKind = 97;  // rows 98 on are unique lords and gods
constexpr int32_t kQuartermasterKind = 125;

struct MonsterKind {
  const char *name;
  int16_t carry_chance;  // per cent, for each kind of carried item
  uint8_t made;          // may be made at random (its changing copy is monster_made)
  uint8_t wanders;       // may wander in (its changing copy is monster_wanders)
  char glyph;
  const char *intel;  // "lo-hi" or one number
  uint32_t flags[kKindFlags];
  const char *summoned;  // the kind it calls for help, or null
  int16_t summon_count;  // helpers per call (its changing copy is monster_summon_count)
  int16_t exp_per_hp;
  int16_t str;
  int16_t dex;
  int16_t move_ticks;
  int32_t exp;
  int16_t level;
  int16_t ac;
  const char *hit_dice;  // "NdM" or "NdM+P"
  const char *damage;    // attacks joined by "/"
};

extern const MonsterKind monster_kind_table[kMonsterKinds];

// The changing columns, saved with the game.
extern uint8_t monster_made[kMonsterKinds];
extern uint8_t monster_wanders[kMonsterKinds];
extern int16_t monster_summon_count[kMonsterKinds];

// Sets the changing columns from the table, as for a new game.
void reset_monster_kind_state();
