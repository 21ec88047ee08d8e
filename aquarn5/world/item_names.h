// Item names.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

// The item's display text, in a static buffer.
const char *describe_item(const ItemRec *item, bool article);
// Placeholder: the item gets its known flag and its kind becomes known.
void identify_pack_item(ListNode *node);
// The item class's name from the item-class table, "unknown" for another
// class character.
const char *get_item_category_word(const ItemRec *item);
