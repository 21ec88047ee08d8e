// Allocation of entity records with a live count, and unlinking from a list.
#pragma once

#include <records.h>

// A zeroed record with no links, counted in live_records; none (after a
// message) when memory runs out.
EntityRec *alloc_counted();
// Frees a record that is on no list and lowers live_records.
void free_counted(EntityRec *record);
// Takes `record` out of the list headed by `head` and clears its links.
void unlink_node(EntityRec *&head, EntityRec *record);
// Puts `record` at the front of the list headed by `head`.
void link_at_front(EntityRec *&head, EntityRec *record);
