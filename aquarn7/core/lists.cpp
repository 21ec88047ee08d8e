// The game's lists, its count of live blocks and the hero record.
#include <lists.h>

int32_t alloc_count = 0;
ListNode *monster_list = nullptr;
ListNode *level_items = nullptr;
ListNode *discard_list = nullptr;

CreatureRec hero{};
int32_t purse = 0;
char hero_glyph = '@';
