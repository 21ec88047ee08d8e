// Miscellaneous magic and relics. Not built yet: nothing is activated.
#include <misc_magic.h>
#include <turns.h>

// Not yet built: nothing is activated; takes no time.
void activate_misc_magic() { took_time = false; }

// Not yet built: a monster's relic does nothing.
void invoke_monster_relic(CreatureRec *) {}

// Not yet built: classes do not change.
void change_hero_class(void *) {}
