// Dropping items from the pack, and the test every item passes before it
// leaves the hero's hands or body.
#pragma once

#include <records.h>

#include <cstdint>

// With no node, the "d" command in two phases (or, outside it, choose and drop
// at once); with a node, that entry is dropped at once. 1 when the item left
// the pack, else 0.
int32_t drop_command(ListNode *node);
// Whether the item may leave the hero; its slot is then emptied and its worn
// effects undone. Refusals say why. No item may always go.
bool release_item_check(ItemRec *item);
