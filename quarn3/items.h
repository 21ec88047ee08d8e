// Making items.
#pragma once

#include <records.h>

// A new random item node, on no list yet; none while items are not made.
ListNode *make_random_item();
