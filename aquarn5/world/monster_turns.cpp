// Monster turns.
// Placeholders until this part of the game is built.
#include <monster_turns.h>

void run_monster_turns(void *) {}
