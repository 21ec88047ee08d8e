// The travelling quartermaster, who offers his wares when he reaches the hero.
#pragma once

#include <records.h>

// The meeting: a list of goods of one class, one choice, and he leaves.
void offer_quartermaster_goods(CreatureRec *monster);
