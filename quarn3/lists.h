// The counted allocator and the doubly linked lists of items and creatures.
#pragma once

#include <records.h>

#include <cstddef>

// A node with no links carrying a new zeroed record of `size` bytes, in one
// block; node and record are counted in live_records as two. Running out of
// memory is fatal.
ListNode *new_list_node(size_t size);
// Ends the game with the out-of-memory text.
[[noreturn]] void exit_out_of_memory();
// Links `node` at the head of the list.
void link_at_head(ListNode **head, ListNode *node);
// Links `node` before `at`, or at the end of the list when `at` is none.
void link_before(ListNode **head, ListNode *at, ListNode *node);
// Takes `node` out of the list and clears its links; it stays allocated.
void unlink_node(ListNode **head, ListNode *node);
// Frees the node and its record.
void free_item_node(ListNode *node);
// Frees every node of the list with its record; the list becomes empty.
void free_item_list(ListNode **head);
// Frees every monster of the list with its pack; the list becomes empty.
void free_monster_list(ListNode **head);
