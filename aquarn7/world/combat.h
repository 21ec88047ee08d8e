// Combat: the hero's blows and the killing of monsters.
#pragma once

#include <records.h>

bool attack_monster_at(GridPos position, ItemRec *weapon, bool thrown);
void kill_monster(ListNode *node, bool announce, bool reward);
