// Item names.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

// The item's display text, in a static buffer.
const char *describe_item(const ItemRec *item, bool article);
// Makes the pack item's kind known and forgets its guess name.
void identify_pack_item(ListNode *node);
