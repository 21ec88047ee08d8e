// The hero's pack: taking items in, their order and stacks, the entry count,
// listing, choosing and picking up (using up one item and emptying an item's
// slot are the advanced games' shared ones).
#pragma once

#include <advanced/pack.h>
#include <records.h>

#include <cstdint>

constexpr int32_t kPackLimit = 22;  // entries the pack holds

// choose_pack_item filters besides a class character: the items a verb takes.
constexpr int32_t kAnyKind = -1;
constexpr int32_t kWearFilter = -2;
constexpr int32_t kNameFilter = -3;
constexpr int32_t kWieldFilter = -4;
constexpr int32_t kUseFilter = -5;
constexpr int32_t kIdentifyFilter = -6;
constexpr int32_t kTakeOffFilter = -7;
constexpr int32_t kProtectFilter = -8;
constexpr int32_t kZapFilter = -9;
constexpr int32_t kReadFilter = -10;
constexpr int32_t kQuaffFilter = -11;

extern int32_t pack_count;  // entries in the hero's pack

// Takes an item into the pack (with none, the first one under the hero).
// True when taken, or gold, or a scroll that fell to dust; `taken`, when
// given, receives the entry that holds it.
bool add_item_to_pack(ListNode *node, bool quiet, ListNode **taken);
// Lists every entry of a list; false, after saying so, when it is empty.
bool list_pack_items(ListNode *list);
// The one-item inventory command.
void show_one_pack_item();
// Asks for an entry that passes the filter; null when none was chosen.
ListNode *choose_pack_item(ListNode *list, const char *verb, int32_t filter, bool no_prompt,
                           bool show_worth);
// The letter of an item in a list: "a" to "z", then "A" on; "z" when absent.
char find_pack_letter(const ListNode *list, const ItemRec *item);
// Whether the item passes a filter of choose_pack_item.
bool match_item_category(const ItemRec *item, int32_t filter);
// Whether the node is still an entry of the hero's pack.
bool is_in_pack(const ListNode *node);
// The pick-up menu for the pile at a square: 1 when an item was taken or
// taking everything began, else 0.
int32_t choose_pile_pickup(int32_t y, int32_t x);
