// Containers: the beaker of potions and the book of spells, their menu, and
// taking items out (putting one in is the advanced games' shared routine).
#pragma once

#include <advanced/containers.h>
#include <records.h>

// The most items a container holds.
constexpr int32_t kContainerLimit = 10;

// The container menu for the pack entry of a beaker or a book.
void use_container(ListNode *node);
// The node leaves the container for the pack; a pack that refuses it leaves
// it inside.
void take_from_container(ItemRec *container, ListNode *node);
