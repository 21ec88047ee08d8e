// Fights between the hero and the monsters.
#pragma once

#include <records.h>

// The hero attacks the monster `letter` at `pos`; true on a hit.
bool attack_monster_at(GridPos pos, int letter, ItemRec *weapon, bool thrown);
