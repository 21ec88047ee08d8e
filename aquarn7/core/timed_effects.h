// The routines the fuses and daemons run: regeneration, hunger, point regain,
// the thief's search, lost strength, the end of confusion and suffocation.
#pragma once

#include <cstdint>

extern int32_t hunger_state;   // 0 satiated .. 4 fainting
extern int32_t load_level;     // 1 to 3: how the hero's load slows him and spoils his aim
extern int32_t lost_strength;  // strength drained by monsters and owed back

void regenerate_hp(void *creature);
void start_wanderer_daemon(void *);
void regain_spell_points(void *);
void regain_chant_points(void *);
void regain_prayer_points(void *);
void digest_food(void *);
void search_as_thief(void *);
void regain_lost_strength(void *amount);  // integer fuse
void end_confusion(void *argument);
void die_of_suffocation(void *argument);
void end_blindness(void *);
void end_disease(void *);
void clear_timed_flag(void *);  // the end of sickness
void end_dancing(void *);
