// Miscellaneous magic and relics, the name text of known miscellaneous
// items, and the change of the hero's class.
#pragma once

#include <records.h>

void activate_misc_magic();
// A monster uses the relic in its hand on the hero.
void invoke_monster_relic(CreatureRec *monster);
void change_hero_class(void *new_class);  // integer fuse
// The name of a miscellaneous item of a known kind, with its bonus, curse
// and contents once its bonus is known; in a static buffer overwritten by
// the next call.
const char *describe_misc_item(const ItemRec *item);
