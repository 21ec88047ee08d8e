// Dropping items, and the check every item passes before it leaves the
// hero's use.
#pragma once

#include <records.h>

// With no node the "d" command; with a node that pack entry is let go at the
// hero's square. Whether something left the pack.
bool drop_command(ListNode *node);
// Whether the item may leave the hero's use; when it may, its worn effects
// are undone and its slot emptied. Refusals say why; no item may always go.
bool release_item_check(ItemRec *item);
