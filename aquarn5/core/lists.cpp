// The game's lists and its count of live blocks.
#include <lists.h>

int32_t alloc_count = 0;
ListNode *monster_list = nullptr;
ListNode *level_items = nullptr;
ListNode *discard_list = nullptr;
