// Monsters coming into play: choosing a kind, creating, wandering, waking,
// rousing and genocide.
#pragma once

#include <records.h>

constexpr int kOrderLength = 26;
// The order of difficulty of kinds made with a level or by a scroll, and
// the same with a blank for each kind that never wanders; saved with the game.
extern char level_monster_order[kOrderLength + 1];
extern char wandering_monster_order[kOrderLength + 1];

// A monster letter for the current depth; `wandering` draws from the order of
// kinds that wander. 0 when every place of the order is blank.
int choose_monster_kind(bool wandering);
// Makes the creature of `node` the monster `letter` at `pos` on the level.
void fill_monster_record(ListNode *node, int letter, GridPos pos);
// Brings one wandering monster onto the level.
void wanderer();
// The monster at (y, x) has come into view; returns its node.
ListNode *wake(int y, int x);
// Every monster on the level starts chasing the hero.
void rouse_all_monsters();
// The genocide scroll: asks for a letter and removes that kind for good.
void genocide_monster_kind();
