// The timed effect routines. Not built yet: each stands as a stub that does
// the least (only the addresses of most are used so far).
#include <records.h>
#include <timed_effects.h>

int32_t hunger_state = 1;

// Not yet built: the timed routines do nothing.
void regenerate_hp(void *) {}
void start_wanderer_daemon(void *) {}
void regain_spell_points(void *) {}
void regain_chant_points(void *) {}
void regain_prayer_points(void *) {}
void digest_food(void *) {}
void search_as_thief(void *) {}
void regain_lost_strength(void *) {}

// Not yet built: the confusion ends without a word.
void end_confusion(void *) { clear_flag(hero, CF_CONFUSED); }

// Not yet built: the suffocation fuse does nothing.
void die_of_suffocation(void *) {}
