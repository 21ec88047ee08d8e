// List links and the counted allocator.
#include <advanced/exits.h>
#include <advanced/lists.h>
#include <sys/sysinfo.h>

#include <cstdio>
#include <cstdlib>

// Hands out zero-filled heap blocks, strings them into doubly linked lists and keeps alloc_count
// at the number of blocks not yet released. A node made with its data counts as two blocks and a
// bare node as one, so a node must go back through the release function that matches how it was
// made. Those functions leave neighbours untouched; a linked node has to pass through unlink_node
// first, as free_node_list does.
int32_t alloc_count = 0;

// The memory figure of the out-of-memory text: total RAM plus swap, low 32
// bits, read as a signed number.
static int32_t memory_figure() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  uint64_t total = (static_cast<uint64_t>(info.totalram) + info.totalswap) * info.mem_unit;
  // A total of 3 GiB comes out as -1073741824, and exactly 4 GiB as 0.
  return static_cast<int32_t>(static_cast<uint32_t>(total));
}

void *alloc_counted(size_t size) {
  // calloc may return null for zero bytes, which would be mistaken for exhausted memory.
  void *block = calloc(1, size == 0 ? 1 : size);
  if (block == nullptr) {
    char text[100];
    snprintf(text, sizeof text, "Quarn ran out of memory (used = %d, wanted = %d).",
             memory_figure(), static_cast<int>(size));
    end_with_message(text, 1);
  }
  alloc_count++;
  return block;
}

ListNode *new_list_node(size_t size) {
  ListNode *node = static_cast<ListNode *>(alloc_counted(sizeof(ListNode)));
  node->data = alloc_counted(size);
  return node;
}

ListNode *new_bare_node() { return static_cast<ListNode *>(alloc_counted(sizeof(ListNode))); }

void unlink_node(ListNode *&head, ListNode *node) {
  if (head == node) head = node->next;
  if (node->prev != nullptr) node->prev->next = node->next;
  if (node->next != nullptr) node->next->prev = node->prev;
  // The old links are gone after this, so a caller walking the list must save next beforehand.
  node->next = nullptr;
  node->prev = nullptr;
}

void free_item_node(ListNode *node) {
  ItemRec *item = static_cast<ItemRec *>(node->data);
  if (item != nullptr) {
    while (item->contents != nullptr) {
      ListNode *inner = item->contents;
      // Moves item->contents on to the next node, which is what ends the loop; nested contents go
      // by recursion.
      unlink_node(item->contents, inner);
      free_item_node(inner);
    }
  }
  alloc_count -= 2;
  free(item);
  free(node);
}

void free_owning_node(ListNode *node) {
  alloc_count -= 2;
  free(node->data);
  free(node);
}

void free_bare_node(ListNode *node) {
  alloc_count -= 1;
  free(node);
}

void free_node_list(ListNode *&head, void (*free_node)(ListNode *)) {
  while (head != nullptr) {
    ListNode *node = head;
    unlink_node(head, node);
    free_node(node);
  }
}
