// Putting an item into a container.
#include <advanced/containers.h>

// Counts the new item in the container's value field, then links its node beside the first content
// of its kind, or at the head when there is none.
void put_in_container(ItemRec *container, ListNode *node) {
  container->value += 1;
  const int32_t kind = static_cast<const ItemRec *>(node->data)->kind_index;
  ListNode *same = container->contents;
  while (same != nullptr && static_cast<const ItemRec *>(same->data)->kind_index != kind)
    same = same->next;
  if (same == nullptr) {
    node->next = container->contents;
    node->prev = nullptr;
    if (container->contents != nullptr) container->contents->prev = node;
    container->contents = node;
    return;
  }
  node->prev = same;
  node->next = same->next;
  // The old successor is reached through same->next, so this must come before that link is
  // overwritten.
  if (same->next != nullptr) same->next->prev = node;
  same->next = node;
}
