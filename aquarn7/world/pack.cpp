// The pack. Not built yet: nothing is taken in, and only the empty pack is
// listed.
#include <messages.h>
#include <options.h>
#include <pack.h>
#include <turns.h>

// Not yet built: nothing is picked up.
bool add_item_to_pack(ListNode *, bool, ListNode **) { return false; }

// Not yet built: only the empty pack is listed.
bool list_pack_items(ListNode *list) {
  if (list == nullptr) {
    show_message(opt_terse ? "Empty handed." : "You are empty handed.");
    return false;
  }
  return true;
}

// Not yet built: nothing is shown.
void show_one_pack_item() {}

// Not yet built: nothing is chosen.
ListNode *choose_pack_item(ListNode *, const char *, int32_t, bool, bool) { return nullptr; }

// Not yet built: nothing is picked up; takes no time.
int32_t choose_pile_pickup(int32_t, int32_t) {
  took_time = false;
  return 0;
}
