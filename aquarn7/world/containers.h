// Containers: the beaker of potions and the book of spells, their menu, and
// putting items in and taking them out. put_in_container lives in
// containers_shared.cpp, compiled into every game whose own containers.h
// declares it.
#pragma once

#include <records.h>

// The most items a container holds.
constexpr int32_t kContainerLimit = 10;

// The container menu for the pack entry of a beaker or a book.
void use_container(ListNode *node);
// Shared: the node goes into the container right after the first content of
// its kind, or at the head; the container counts one more.
void put_in_container(ItemRec *container, ListNode *node);
// The node leaves the container for the pack; a pack that refuses it leaves
// it inside.
void take_from_container(ItemRec *container, ListNode *node);
