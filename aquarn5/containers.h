// The two containers: the beaker of potions holds potions, the book of
// spells scrolls (putting an item in is the advanced games' shared routine).
#pragma once

#include <advanced/containers.h>
#include <records.h>

constexpr int32_t kContainerCapacity = 10;

// The container's menu for the pack node that holds it.
void use_container(ListNode *node);
// Moves the node out of the container into the pack; a pack that refuses it
// leaves it inside.
void take_from_container(ItemRec *container, ListNode *node);
