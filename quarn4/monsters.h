// The letter lists by depth, and bringing monsters into play: creation,
// wanderers, waking, rousing and genocide.
#pragma once

#include <monster_kinds.h>
#include <records.h>

constexpr int kLetterListSize = kMonsterKinds + 1;

extern char depth_monster_letters[kLetterListSize];
extern char wanderer_monster_letters[kLetterListSize];

// A letter for a new monster at this depth (from the wanderer list when
// `wandering`); 0 when genocide has blanked the whole list.
int choose_monster_kind(bool wandering);
// Fills a zeroed record as a monster of `letter` at `pos`, links it on the
// level and enters it in the map.
void fill_monster_record(EntityRec *monster, int letter, const GridPos &pos);
// Allocates and makes a level monster at `pos`; none when none could be made.
EntityRec *create_level_monster(const GridPos &pos);
// With the kind's carry chance gives the monster an object.
void give_monster_treasure(EntityRec *monster);
// Places one wandering monster outside the hero's room, or none.
void wanderer();
// The monster at (y, x) has come into the hero's view; returns it.
EntityRec *wake(int y, int x);
// The monster starts chasing: not held, running, with a new goal.
void start_chasing(EntityRec *monster);
// The monster at `pos`, if any, starts chasing.
void rouse_monster_at(const GridPos &pos);
// Every monster on the level starts chasing.
void rouse_all_monsters();
// The genocide dialogue.
void genocide_monster_kind();
