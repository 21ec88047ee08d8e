// Stand-in until monsters move: the daemon does nothing.
#include <chase.h>

void run_monster_turns(int) {}
