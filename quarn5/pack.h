// The hero's pack.
#pragma once

#include <records.h>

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
int list_pack_items(EntityRec *list, int filter);
// The "I" command.
void show_one_pack_item();
// The "d" command.
void drop_command();
