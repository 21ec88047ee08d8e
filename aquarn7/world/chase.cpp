// Monster movement and chasing. Not built yet: monsters do not move.
#include <chase.h>

// Not yet built: monsters do not move, so nobody steps aside.
void execute_monster_move(CreatureRec *) {}
