// Monster movement and chasing.
#pragma once

#include <records.h>

void execute_monster_move(CreatureRec *monster);
