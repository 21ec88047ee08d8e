// Allocation of entity records and the doubly linked lists that hold them.
#pragma once

#include <records.h>

// A zero-filled record with null links, or null when memory is exhausted.
// Records are released with free().
EntityRec *alloc_counted();

// Takes `rec` out of the list headed by `*head`; the record is not freed.
void unlink_node(EntityRec **head, EntityRec *rec);

// Puts `rec` at the head of the list headed by `*head`.
void push_front_node(EntityRec **head, EntityRec *rec);
