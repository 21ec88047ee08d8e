// Monster ranged attacks and summons. Not built yet: breath, missiles, blasts
// and summons do nothing, and no monster throws.
#include <ranged_attacks.h>

// Not yet built: nothing is breathed, cast, blasted or called.
void fire_monster_breath(CreatureRec *) {}
void cast_monster_missile(CreatureRec *) {}
void fire_sonic_blast(CreatureRec *) {}
void call_monster_helpers(CreatureRec *) {}

// Not yet built: no monster throws.
ListNode *pick_monster_missile(CreatureRec *) { return nullptr; }
