// Stand-in until items are made: no item is made.
#include <items.h>

ListNode *make_random_item() { return nullptr; }
