// The hero's pack: taking items in, listing, choosing and picking up.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int32_t kAnyKind = 0;  // choose_pack_item filter: every item

bool add_item_to_pack(ListNode *node, bool quiet, ListNode **taken);
bool list_pack_items(ListNode *list);
void show_one_pack_item();
ListNode *choose_pack_item(ListNode *list, const char *verb, int32_t filter, bool no_prompt,
                           bool show_worth);
int32_t choose_pile_pickup(int32_t y, int32_t x);
