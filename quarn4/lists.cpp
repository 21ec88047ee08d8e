// Entity records: counted allocation and the doubly linked lists.
#include <lists.h>
#include <messages.h>
#include <world.h>

#include <new>

// Creates and destroys entity records in step with live_records, and chains them through their own
// links under the caller's head pointer. A record must be unlinked before it is freed, or its
// neighbours would point at freed memory.
EntityRec *alloc_counted() {
  EntityRec *record = new (std::nothrow) EntityRec{};
  if (record == nullptr) {
    show_message("ran out of memory after %d items", live_records);
    return nullptr;
  }
  live_records++;
  return record;
}

void free_counted(EntityRec *record) {
  if (record == nullptr) return;
  delete record;
  live_records--;
}

void unlink_node(EntityRec *&head, EntityRec *record) {
  if (head == record) head = record->next;
  if (record->previous != nullptr) record->previous->next = record->next;
  if (record->next != nullptr) record->next->previous = record->previous;
  // A loop walking the list must therefore read `next` before unlinking.
  record->next = nullptr;
  record->previous = nullptr;
}

void link_at_front(EntityRec *&head, EntityRec *record) {
  record->previous = nullptr;
  record->next = head;
  if (head != nullptr) head->previous = record;
  head = record;
}
