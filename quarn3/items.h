// Making items.
#pragma once

#include <records.h>

// A new random item node, on no list yet; none while items are not made.
ListNode *make_random_item();
// The item's text; `in_sentence` starts it lower case without a full stop.
const char *describe_item(const ItemRec *item, bool in_sentence);
