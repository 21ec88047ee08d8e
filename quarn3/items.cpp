// Stand-ins until items are made: no item is made, and every item is
// described alike.
#include <items.h>

ListNode *make_random_item() { return nullptr; }
const char *describe_item(const ItemRec *, bool in_sentence) {
  return in_sentence ? "something" : "Something.";
}
