// Monster kinds in play: choosing, creating, wandering and waking.
#pragma once

#include <records.h>

// A monster letter for the current depth; `wandering` draws from the order
// of kinds that wander.
int choose_monster_kind(bool wandering);
// Makes the creature of `node` the monster `letter` at `pos` on the level.
void fill_monster_record(ListNode *node, int letter, GridPos pos);
// Brings one wandering monster onto the level.
void wanderer();
// The monster at (y, x) has come into view; returns its node.
ListNode *wake(int y, int x);
