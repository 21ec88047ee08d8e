// Routines of the item names that combat calls before they are built.
#pragma once

#include <records.h>

// The short word for a weapon in combat messages.
const char *get_weapon_word(const ItemRec *item);
// An item's display text, lower-first or capitalised with a closing period,
// in a static buffer.
const char *describe_item(const ItemRec *item, bool lower_first);
