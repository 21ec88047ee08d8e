// The standing daemons and fuses of a game: regeneration, food, wanderers.
// Placeholders until this part of the game is built.
#include <timed_effects.h>

void regenerate_hp(void * /*creature*/) {}
void start_wanderer_daemon(void *) {}
void digest_food(void *) {}
void search_as_thief(void *) {}
void end_confusion(void *) {}
void end_blindness(void *) {}
void die_of_suffocation(void *) {}
void end_disease(void *) {}
void end_dancing(void *) {}
void clear_timed_flag(void *) {}
void regain_lost_strength(void *) {}
void end_scratch_weakness(void *) {}
