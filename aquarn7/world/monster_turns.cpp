// Monster turns. Not built yet: no monster acts.
#include <monster_turns.h>

// Not yet built: no monster runs, so none is due for the longest wait.
int16_t run_monster_turns(int16_t) { return 20; }

// Not yet built: nothing breaks off a timed action; a teleport drops it itself.
void interrupt_hero_action() {}
