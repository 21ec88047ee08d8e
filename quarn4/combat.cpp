// Combat.
#include <combat.h>

// Placeholder until combat: the blow does nothing.
bool attack_monster_at(const GridPos &, int, EntityRec *, bool) { return false; }

// Placeholder until combat: every saving throw is made.
bool roll_saving_throw(int) { return true; }
