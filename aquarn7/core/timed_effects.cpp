// The timed effect routines. Not built yet: each stands as a stub that does
// the least (only the addresses of most are used so far).
#include <records.h>
#include <timed_effects.h>

int32_t hunger_state = 1;
int32_t load_level = 1;
int32_t lost_strength = 0;
int32_t food_left = 1399;
int32_t chant_points_used = 0;
int32_t prayer_points_used = 0;
int32_t spell_points_used = 0;

// Not yet built: the timed routines do nothing.
void regenerate_hp(void *) {}
void start_wanderer_daemon(void *) {}
void regain_spell_points(void *) {}
void regain_chant_points(void *) {}
void regain_prayer_points(void *) {}
void digest_food(void *) {}
void search_as_thief(void *) {}
void regain_lost_strength(void *) {}
void search_every_turn(void *) {}
void teleport_at_random(void *) {}
void end_see_invisible(void *) {}
void end_fire_resistance(void *) {}
void end_cold_resistance(void *) {}
void loosen_weapon_grip(void *) {}
void tighten_necklace(void *) {}
void demand_relic_gold(void *) {}
void restore_one_charge(void *) {}
void recharge_relic(void *) {}

// Not yet built: the confusion ends without a word.
void end_confusion(void *) { clear_flag(hero, CF_CONFUSED); }

// Not yet built: each ends its condition without a word or a redraw.
void end_blindness(void *) { clear_flag(hero, CF_BLIND); }
void end_disease(void *) { clear_flag(hero, CF_DISEASED); }
void clear_timed_flag(void *) { clear_flag(hero, CF_SICKENED); }
void end_dancing(void *) { clear_flag(hero, CF_DANCING); }

// Not yet built: the suffocation fuse does nothing.
void die_of_suffocation(void *) {}
