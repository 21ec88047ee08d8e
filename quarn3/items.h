// Making random items and naming every item.
#pragma once

#include <item_kinds.h>
#include <records.h>

#include <cstdint>

// The first row of a kind table whose running sum is above a draw of 0..99.
int pick_one(const ItemKind *table, const int32_t *odds, int rows);
// A new item node of one unit of the kind, with no damage, on no list yet.
ListNode *new_item_node(int cls, int kind);
// A new random item node, on no list yet.
ListNode *make_random_item();
// The item's text in a shared buffer the next call overwrites: a capital and
// a full stop, or with `in_sentence` a lower-case start and no full stop.
const char *describe_item(const ItemRec *item, bool in_sentence);
// A signed bonus, or two joined by a comma when the second is not 0, in a
// shared buffer the next call overwrites.
const char *format_bonus_text(int first, int second);
