// The trading post: buying, pricing and selling.
// Placeholders until this part of the game is built.
#pragma once

// Makes the level a trading post: one lit room of 40 by 10 at the top.
void stock_trading_post();
// The "#" command.
void buy_item_command();
// The "$" command.
void price_item_command();
// The "%" command.
void sell_item_command();
