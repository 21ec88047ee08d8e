// The hero's pack, picking up, choosing and listing items, and the list
// window the inventories and the discoveries share.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int32_t kPackLimit = 22;

// Puts `item` (none: the first object on the hero's square, taken from the
// floor) into the pack; `silent` keeps the "you now have" message back.
void add_item_to_pack(EntityRec *item, bool silent);
// Picks up what the hero stands on: gold or an item.
void take_item_here();
// Adds `amount` gold to the purse.
void collect_gold(int amount);
// Asks for a pack item of class `filter` (0 for any, -1 for magic) for
// `verb`; none when nothing was chosen.
EntityRec *choose_pack_item(const char *verb, int filter);
// Lists the items of `list` passing `filter` (0 all, a class, -1 magic);
// false when none.
bool list_pack_items(EntityRec *list, int filter);
// The "I" command.
void show_one_pack_item();
// The letter of `item` in the pack, "?" when it is not there.
int pack_letter(const EntityRec *item);

// One of `item` is used up: the pack count drops by one; a stack loses one,
// a single item leaves the pack (not freed). True when it left the pack.
bool use_one_from_pack(EntityRec *item);
// Takes one of `item` out of the pack: a new record of count 1 split from a
// stack, or the item itself; the pack count drops unless a group stays.
// None when a record could not be made.
EntityRec *take_one_from_pack(EntityRec *item);
// Adds a line to the list window (a page that fills waits for a space);
// in step mode the line goes to the message line.
void add_list_line(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Ends a list: a lone line goes to the message line, else the last page is
// shown until a space.
void finish_list_window();
