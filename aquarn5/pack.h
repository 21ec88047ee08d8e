// The pack: picking items up (from the floor, from a pile menu or handed
// over), the inventory listings, the item prompt every item command uses with
// its category filter, and the treasure a new monster carries (using up one
// item and emptying an item's slot are the advanced games' shared ones).
#pragma once

#include <advanced/pack.h>
#include <records.h>
#include <world_state.h>  // pack_count, which discard_pack_item lowers

#include <cstdint>

// Categories of the item prompt besides a class character.
constexpr int32_t kCategoryAny = -1;
constexpr int32_t kCategoryWear = -2;
constexpr int32_t kCategoryCall = -3;
constexpr int32_t kCategoryWield = -4;
constexpr int32_t kCategoryUse = -5;
constexpr int32_t kCategoryIdentify = -6;
constexpr int32_t kCategoryTakeOff = -7;
constexpr int32_t kCategoryProtect = -8;
constexpr int32_t kCategoryZap = -9;

// Asks for an item of the list that matches the category; null when none was
// chosen (the command then takes no turn). Without a verb it shows the
// matching entries instead of asking.
ListNode *choose_pack_item(ListNode *list, const char *verb, int32_t category);
// The "i" command over a list; false when it holds nothing.
bool list_pack_items(ListNode *list);
// The "I" command.
void show_one_pack_item();
// The "P" command: the pile menu for the items at the square; the number of
// items taken.
int32_t choose_pile_pickup(int32_t y, int32_t x);
// Picks up every item under the hero after a step.
void take_item_here();
// Puts the item into the hero's pack, or with no node the item under the
// hero; whether it was taken. `taken`, when given, gets the pack node that
// holds it. Silent leaves out the reports of gold and of what was taken.
bool add_item_to_pack(ListNode *node, bool silent, ListNode **taken);
// The letter of the item in the list ("a" to "z", then "A" to "Z"); "z" when
// the item is not in it.
char find_pack_letter(const ListNode *list, const ItemRec *item);
// Whether the item belongs to the category of the item prompt.
bool match_item_category(const ItemRec *item, int32_t category);
// Fills a new monster's pack, each kind of treasure with `chance` per cent.
void give_monster_loot(CreatureRec *monster, int32_t chance);
