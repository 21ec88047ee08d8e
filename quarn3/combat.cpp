// Stand-in until combat is built: every attack misses.
#include <combat.h>

bool attack_monster_at(GridPos, int, ItemRec *, bool) { return false; }
