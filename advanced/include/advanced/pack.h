// Using up one item of a pack entry and emptying an item's equipment slot.
#pragma once

#include <records.h>

#include <cstdint>

// Uses up one unit of a pack entry; the last one leaves the pack.
void discard_pack_item(ListNode *node);
// Empties the first slot (wielded, armour, rings, boots, amulet,
// gauntlets, cloak, bracers, necklace) that holds the item.
void clear_item_slots(const ItemRec *item);
