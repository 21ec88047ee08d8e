// The game's lists.
#include <lists.h>

ListNode *monster_list = nullptr;
ListNode *level_items = nullptr;
ListNode *discard_list = nullptr;
