// Item names: the text every message and listing shows for an item, by what
// the player knows of it.
#pragma once

#include <item_creation.h>  // identify_pack_item, read by the shared pack listing
#include <records.h>

constexpr int kItemNameSize = 160;

// The item's display text in a static buffer the next call overwrites: lower
// set gives a lower-case first letter and no final period, else an upper-case
// first letter and a period. Cut to the screen width less 4.
const char *describe_item(const ItemRec *item, bool lower);
