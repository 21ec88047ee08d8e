// Miscellaneous magic and relics.
// Placeholders until this part of the game is built.
#include <misc_magic.h>

void activate_misc_magic() {}
void sense_level_gold() {}
