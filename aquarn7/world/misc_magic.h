// Miscellaneous magic and relics, and the change of the hero's class.
#pragma once

#include <records.h>

void activate_misc_magic();
// A monster uses the relic in its hand on the hero.
void invoke_monster_relic(CreatureRec *monster);
void change_hero_class(void *new_class);  // integer fuse
