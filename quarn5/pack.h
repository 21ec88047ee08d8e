// The hero's pack: putting items into it and taking them out, gold, the floor
// under the hero, choosing an item, and the inventory window that lists
// lines page by page.
#pragma once

#include <records.h>

constexpr int kPackLimit = 23;    // counted items the pack holds
constexpr int kPackLetters = 26;  // "a" to "z"

// Class filters of the item chooser beside the class characters.
constexpr int kFilterAny = 0;
constexpr int kFilterNameable = -1;  // anything but food and the amulet
constexpr int kFilterRingOrStick = -2;

extern int pack_used[kPackLetters];  // a pack item carries this letter

// Adds `item` to the pack, or with null the item lying under the hero.
void add_item_to_pack(EntityRec *item, bool silent);
// Reserves a pack slot (0 when the pack is full) and lifts a floor item off
// the level. 1 on success.
bool lift_floor_item(bool from_floor, EntityRec *item);
// Takes an item out of the pack: the whole entry with `whole` or when it is
// single, else one item of the stack (a copy of one with `new_record`).
EntityRec *take_from_pack(EntityRec *item, bool new_record, bool whole);
void collect_gold(int amount);
// Whether an item in use may be let go; unequips it when so.
bool release_item_check(EntityRec *item);
// Whether `item` passes a class filter.
bool item_fits_filter(const EntityRec *item, int filter);

// The floor character shown under the hero, and the map glyph there with
// plain floor shown that way.
int pick_floor_glyph();
int read_glyph_here();

// Adds a line to the inventory window (null ends the list). The line is
// plain text. Returns 27 when the player ended a one-line-at-a-time listing.
int add_list_line(const char *line);
// Shows what add_list_line collected: a single line on the message line,
// else the window.
void finish_list_window();

// Picks up what lies under the hero, of class `glyph`.
void take_item_here(int glyph);
// Asks for a pack item for `purpose`; `filter` 0 for any class, else a class
// character. Null when none was chosen.
EntityRec *choose_pack_item(const char *purpose, int filter);
// Asks for a pack item of `item_class` for `purpose`. Null when none was
// chosen, and when the item is of another class: that one gets `refusal`,
// and costs no turn with `refusal_is_free`.
EntityRec *choose_item_of_class(const char *purpose, int item_class, const char *refusal,
                                bool refusal_is_free = false);
// Lists the items of `list` that match `filter`; 1 when something was listed.
bool list_pack_items(EntityRec *list, int filter);
// The "I" command.
void show_one_pack_item();
// The "d" command.
void drop_command();
