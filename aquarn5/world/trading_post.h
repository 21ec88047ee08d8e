// The trading post: buying, pricing and selling.
// Placeholders until this part of the game is built.
#pragma once

// The "#" command.
void buy_item_command();
// The "$" command.
void price_item_command();
// The "%" command.
void sell_item_command();
