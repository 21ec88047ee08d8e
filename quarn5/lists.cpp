// Allocation of entity records and the doubly linked lists that hold them.
#include <lists.h>

#include <cstdlib>

EntityRec *alloc_counted() { return static_cast<EntityRec *>(calloc(1, sizeof(EntityRec))); }

void unlink_node(EntityRec **head, EntityRec *rec) {
  if (*head == rec) *head = rec->next;
  if (rec->prev != nullptr) rec->prev->next = rec->next;
  if (rec->next != nullptr) rec->next->prev = rec->prev;
  rec->next = nullptr;
  rec->prev = nullptr;
}

void push_front_node(EntityRec **head, EntityRec *rec) {
  rec->next = *head;
  if (*head != nullptr) (*head)->prev = rec;
  rec->prev = nullptr;
  *head = rec;
}
