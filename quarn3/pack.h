// The hero's pack: picking up, stacking and ordering, the inventory lists and
// the prompt through which item commands choose an item.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int32_t kPackLimit = 22;

extern int32_t inpack;       // units in the pack; a group of missiles counts one
extern bool notify;          // reports what is picked up; set in every game
extern bool amulet_carried;  // set once the amulet enters the pack

// Puts an item node in the pack; with none, the item lying at the hero's square.
void add_item_to_pack(ListNode *node, bool silent);
// Picks up what the hero stepped onto (`take`).
void take_item_here();
// Picks up the gold of the room whose gold lies at the hero's square.
void collect_gold();
// Lists the items of `list` passing `filter` (0 all, a class character, or
// kNameableFilter); true when one was listed.
bool list_pack_items(ListNode *list, int filter);
constexpr int kNameableFilter = -1;  // potions, scrolls, rings and sticks
// The "I" command.
void show_one_pack_item();
// Asks for a pack item for `verb`; none when the player chose none.
ListNode *choose_pack_item(const char *verb, int filter);
// True while the hero carries the amulet.
bool has_amulet();
// Uses up one unit of a pack item: the last one leaves the pack and is freed.
void use_one_unit(ListNode *node);
// The pack letter of `node`; 'z' when it is not in the pack.
int pack_letter(const ListNode *node);
