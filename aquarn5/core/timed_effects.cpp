// The standing daemons and fuses of a game: regeneration, food, wanderers.
// Placeholders until this part of the game is built.
#include <timed_effects.h>

void die_of_suffocation(void *) {}
void regenerate_hp(void * /*creature*/) {}
void start_wanderer_daemon(void *) {}
void digest_food(void *) {}
void search_as_thief(void *) {}
