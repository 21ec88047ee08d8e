// Fighting between the hero and the monsters.
#pragma once

#include <records.h>

// The hero attacks the monster at `pos` showing `shown`, with `weapon`;
// `thrown` for a missile. True when it hit.
bool attack_monster_at(const GridPos &pos, int shown, EntityRec *weapon, bool thrown);
// A saving throw of `kind` (0 poison, 3 magic); true when it is made.
bool roll_saving_throw(int kind);
