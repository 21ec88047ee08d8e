// The monster kinds and monster creation.
#pragma once

#include <records.h>

// The name of the monster kind drawn as `letter` ("A".."Z").
const char *monster_kind_name(int letter);
// Makes a monster of a kind for this depth at `pos` on the level; none when
// no monster could be made.
EntityRec *create_level_monster(const GridPos &pos);
// With the kind's carry chance gives the monster an object.
void give_monster_treasure(EntityRec *monster);
// A wandering monster comes onto the level.
void wanderer();
// Wakes a monster the hero has come upon.
void wake(EntityRec *monster);
