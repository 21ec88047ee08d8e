// Monster chasing.
#include <chase.h>

// Placeholder until monster chasing: no monster moves.
void run_monster_turns(int) {}
