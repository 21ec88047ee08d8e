// Stand-ins until the pack is built: items go to the head of the pack, and
// nothing is listed, chosen or picked up.
#include <lists.h>
#include <pack.h>

int32_t inpack;

void add_item_to_pack(ListNode *node, bool) {
  if (node != nullptr) link_at_head(&hero.pack, node);
}
void take_item_here() {}
bool list_pack_items(ListNode *, int) { return false; }
void show_one_pack_item() {}
ListNode *choose_pack_item(const char *, int) { return nullptr; }
bool has_amulet() { return false; }
