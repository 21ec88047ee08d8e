// The routines the fuses and daemons run: regeneration, hunger, point regain,
// the thief's search, lost strength, the end of confusion and suffocation.
#pragma once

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
void start_wanderer_daemon(void *);
void regain_spell_points(void *);
void regain_chant_points(void *);
void regain_prayer_points(void *);
void digest_food(void *);
void search_as_thief(void *);
void regain_lost_strength(void *amount);  // integer fuse
void search_every_turn(void *);
void teleport_at_random(void *);
void end_see_invisible(void *);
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
void end_disease(void *);
void clear_timed_flag(void *);  // the end of sickness
void end_dancing(void *);
// The ends of the timed conditions that potions give.
void end_haste(void *);
void end_slowness(void *);
void end_blue_aura(void *);
void end_dizziness(void *);
void end_levitation(void *);
void end_invisibility_tingle(void *);
void end_skill_boost(void *);
void end_bluish_skin(void *);
