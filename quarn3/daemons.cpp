// Stand-ins until the timed routines are built: they do nothing.
#include <daemons.h>

void regenerate_hp(int) {}
void digest_food(int) {}
void start_wanderer_daemon(int) {}
