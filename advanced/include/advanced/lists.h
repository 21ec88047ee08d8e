// List links and the counted allocator: both advanced games keep their
// records in counted blocks on linked lists, freed whole or node by node.
#pragma once

#include <records.h>

#include <cstddef>
#include <cstdint>

extern int32_t alloc_count;  // live blocks from alloc_counted

// A zero-filled block of `size` bytes; ends the program when memory runs out.
void *alloc_counted(size_t size);
// A node with no links carrying a fresh zero-filled record of `size` bytes.
ListNode *new_list_node(size_t size);
// A node with no links and no record.
ListNode *new_bare_node();
// Takes `node` out of the list at `head`; neither is freed.
void unlink_node(ListNode *&head, ListNode *node);
// Frees an unlinked item node, its record and any containers inside it.
void free_item_node(ListNode *node);
// Frees an unlinked node and the record it owns (a room's exit).
void free_owning_node(ListNode *node);
// Frees an unlinked node whose record lives elsewhere (a room's light).
void free_bare_node(ListNode *node);
// Empties the list at `head`, freeing each node with `free_node`.
void free_node_list(ListNode *&head, void (*free_node)(ListNode *));

// Puts `node` at the front of the list at `head`.
inline void link_node_front(ListNode *&head, ListNode *node) {
  node->next = head;
  node->prev = nullptr;
  if (head != nullptr) head->prev = node;
  head = node;
}
