// The hero's pack.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t inpack;  // items in the pack

// Puts an item node in the pack; with none, the item lying at the hero's square.
void add_item_to_pack(ListNode *node, bool silent);
// Picks up what the hero stepped onto (`take`).
void take_item_here();
// Lists the items of `list` passing `filter`; true when one was listed.
bool list_pack_items(ListNode *list, int filter);
// The "I" command.
void show_one_pack_item();
// Asks for a pack item for `verb`; none when the player chose none.
ListNode *choose_pack_item(const char *verb, int filter);
// True while the hero carries the amulet.
bool has_amulet();
