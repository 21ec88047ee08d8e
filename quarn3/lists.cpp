// List nodes and the game's only allocator.
#include <fatal.h>
#include <lists.h>
#include <sys/sysinfo.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

// The machine's total RAM plus swap, low 32 bits, as the out-of-memory text shows it.
static int32_t memory_figure() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  uint64_t total = (static_cast<uint64_t>(info.totalram) + info.totalswap) * info.mem_unit;
  return static_cast<int32_t>(static_cast<uint32_t>(total));
}

void exit_out_of_memory() {
  char text[80];
  snprintf(text, sizeof text, "Quarn ran out of memory (%d).  Fatal error!", memory_figure());
  exit_with_message(text);
}

// The record lies in the node's own block, after the node, aligned for any record.
constexpr size_t kRecordOffset =
    (sizeof(ListNode) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

ListNode *new_list_node(size_t size) {
  auto *node = static_cast<ListNode *>(calloc(1, kRecordOffset + size));
  if (node == nullptr) exit_out_of_memory();
  node->data = reinterpret_cast<char *>(node) + kRecordOffset;
  // Counted as the node and its record, the two records of the game's rules.
  live_records += 2;
  return node;
}

void link_at_head(ListNode **head, ListNode *node) {
  node->next = *head;
  if (*head != nullptr) (*head)->prev = node;
  node->prev = nullptr;
  *head = node;
}

void link_before(ListNode **head, ListNode *at, ListNode *node) {
  if (at == nullptr) {
    ListNode *last = *head;
    while (last != nullptr && last->next != nullptr) last = last->next;
    node->prev = last;
    node->next = nullptr;
    if (last != nullptr)
      last->next = node;
    else
      *head = node;
    return;
  }
  node->next = at;
  node->prev = at->prev;
  if (at->prev != nullptr)
    at->prev->next = node;
  else
    *head = node;
  at->prev = node;
}

void unlink_node(ListNode **head, ListNode *node) {
  if (*head == node) *head = node->next;
  if (node->prev != nullptr) node->prev->next = node->next;
  if (node->next != nullptr) node->next->prev = node->prev;
  node->next = nullptr;
  node->prev = nullptr;
}

// Monsters heading for a record that leaves play stop there.
static void forget_goals_in(const void *record) {
  const GridPos *item_pos = &static_cast<const ItemRec *>(record)->pos;
  const GridPos *creature_pos = &static_cast<const CreatureRec *>(record)->pos;
  for (ListNode *node = level_monsters; node != nullptr; node = node->next) {
    auto *monster = static_cast<CreatureRec *>(node->data);
    if (monster->goal == item_pos || monster->goal == creature_pos) {
      monster->goal = nullptr;
      monster->flags &= ~CF_RUNNING;
    }
  }
}

void free_item_node(ListNode *node) {
  forget_goals_in(node->data);
  free(node);  // the record with it
  live_records -= 2;
}

void free_item_list(ListNode **head) {
  while (*head != nullptr) {
    ListNode *node = *head;
    *head = node->next;
    free_item_node(node);
  }
}

void free_monster_list(ListNode **head) {
  while (*head != nullptr) {
    ListNode *node = *head;
    *head = node->next;
    free_item_list(&static_cast<CreatureRec *>(node->data)->pack);
    free_item_node(node);
  }
}
