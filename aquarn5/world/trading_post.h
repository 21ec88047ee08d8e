// The trading post: buying, pricing and selling.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// The "#" command.
void buy_item_command();
// The "$" command.
void price_item_command();
// The "%" command.
void sell_item_command();
// The item's worth in gold.
int32_t compute_item_worth(const ItemRec *item);
