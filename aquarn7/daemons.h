// The routines the fuses and daemons run: regeneration, hunger, wandering
// monsters, point regain, the thief's search, the ends of timed conditions
// and the ongoing effects of cursed items, rings and relics; and the save
// codes of every timed routine (the wanderers' start, the thief's search,
// random teleports and some ends are the advanced games' shared ones).
#pragma once

#include <advanced/daemons.h>
#include <timers.h>

#include <cstdint>

extern int32_t hunger_state;   // 0 satiated .. 4 fainting
extern int32_t load_level;     // 1 to 3: how the hero's load slows him and spoils his aim
extern int32_t lost_strength;  // strength drained by monsters and owed back
extern int32_t food_left;      // food units left, at most 1500
// Chant, prayer and spell points spent, won back by their daemons.
extern int32_t chant_points_used;
extern int32_t prayer_points_used;
extern int32_t spell_points_used;

void regenerate_hp(void *creature);
void regain_spell_points(void *);
void regain_chant_points(void *);
void regain_prayer_points(void *);
void digest_food(void *);
void regain_lost_strength(void *amount);  // integer fuse
void search_every_turn(void *);
void end_fire_resistance(void *);
void end_cold_resistance(void *);
void loosen_weapon_grip(void *);
void tighten_necklace(void *);
void demand_relic_gold(void *relic);
void restore_one_charge(void *relic);
void recharge_relic(void *relic);
void end_confusion(void *argument);
void die_of_suffocation(void *argument);
void end_blindness(void *);
void clear_timed_flag(void *);  // the end of sickness
void end_dancing(void *);

// The rest of the timed routines, the food and wanderer counters, the power
// points spent and the save codes.
extern int32_t food_left;       // turns of normal eating left
extern int32_t wander_counter;  // wanderer daemon calls since its last roll
extern int32_t spell_points_used;
extern int32_t chant_points_used;
extern int32_t prayer_points_used;

constexpr int32_t kFoodAtStart = 1399;

void try_spawn_wanderer(void *);
void end_gas_effects(void *);
void end_haste(void *);
void end_slowness(void *);
void end_blue_aura(void *);
void end_dizziness(void *);
void end_levitation(void *);
void end_skill_boost(void *);
void end_bluish_skin(void *);
void refill_magic_jug(void *jug);

// The turns before the wandering monsters start again: 70 less a roll that
// grows with the depth and the turns played, at least 5.
int32_t wanderer_delay();

// Save codes: 0 is no routine, -1 a routine without a code, 1 to 38 the
// timed routines.
constexpr int32_t kTimerCodes = 38;
constexpr int32_t kNoTimerRoutine = 0;
constexpr int32_t kUncodedTimerRoutine = -1;
int32_t timer_save_code(TimerRoutine routine);
// The routine of a code, or null for 0 and for a code that is none; `valid`
// tells the two apart.
TimerRoutine timer_routine_for_code(int32_t code, bool *valid);
