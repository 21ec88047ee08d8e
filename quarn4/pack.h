// The hero's pack and the inventory.
#pragma once

#include <records.h>

// Picks up what the hero stands on.
void take_item_here();
// Asks for a pack item of class `filter` (0 for any) for `verb`; none when
// nothing was chosen.
EntityRec *choose_pack_item(const char *verb, int filter);
// Lists the pack items of class `filter` (0 all, -1 magic); false when none.
bool list_pack_items(EntityRec *list, int filter);
// The "I" command.
void show_one_pack_item();
