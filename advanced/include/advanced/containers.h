// Putting an item into a container.
#pragma once

#include <records.h>

#include <cstdint>

// The node goes into the container right after the first content of
// its kind, or at the head; the container counts one more.
void put_in_container(ItemRec *container, ListNode *node);
