// The two containers: the beaker of potions holds potions, the book of
// spells scrolls. put_in_container is compiled from aquarn7's
// containers_shared.cpp against this header.
#pragma once

#include <records.h>

constexpr int32_t kContainerCapacity = 10;

// Shared: counts the item in and links it after the first item of its kind
// inside, or at the head.
void put_in_container(ItemRec *container, ListNode *node);
// The container's menu for the pack node that holds it.
void use_container(ListNode *node);
// Moves the node out of the container into the pack; a pack that refuses it
// leaves it inside.
void take_from_container(ItemRec *container, ListNode *node);
