// Class powers: turning the undead, spells, prayers, gold sense, stealing,
// and the constitution bonus of every level gain.
#pragma once

#include <records.h>

#include <cstdint>

// One spell or prayer: the effect's row in its item table, its cost in
// points, the item table it comes from and the flags the effect is given.
struct SpellRow {
  int16_t effect_kind;
  int16_t cost;
  int32_t category;
  uint32_t item_flags;
};

constexpr int32_t kPowerPotion = 0;
constexpr int32_t kPowerScroll = 1;
constexpr int32_t kPowerStick = 6;
constexpr int kSpellRows = 20;
constexpr int kPrayerRows = 15;
constexpr int32_t kRobeOfPowerlessness = 16;
constexpr int32_t kAnkhRelic = 2;

extern const SpellRow spell_table[kSpellRows];
extern const SpellRow prayer_table[kPrayerRows];

// The control-T command, in the direction already asked for.
void steal_command();
// The "p" command.
void pray_command();
// The "C" command.
void cast_spell_command();
// The "a" command, in the direction already asked for.
void repel_undead();
// The "G" command.
void sense_level_gold();
// The thief's skill against the monster, and the chance in 100 that a theft
// from it succeeds.
int32_t theft_skill(const CreatureRec &monster, bool unseen);
int32_t steal_chance(const CreatureRec &monster, bool unseen);
// The hit-point bonus of a level gain for the constitution.
int32_t compute_constitution_bonus(int32_t constitution);
// The monster flees the hero in panic: turned and afraid, no longer
// suffocating or holding him.
void turn_to_flight(CreatureRec *monster);
// The spells and prayers the hero may use now, and his points for them.
int32_t spell_count();
int32_t spell_power();
int32_t prayer_count();
int32_t prayer_ability();
