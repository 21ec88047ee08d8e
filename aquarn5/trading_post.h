// The trading post: stocking it, the worth of an item, pricing, buying and
// selling, at most four transactions a visit outside wizard mode.
#pragma once

#include <records.h>

#include <cstdint>

constexpr int32_t kTransactionsPerVisit = 4;

// Fills a new trading-post level: one lit room of goods, the welcome text and
// the transactions line.
void stock_trading_post();
// The "$" command; true when a price was quoted.
bool price_item_command();
// The "#" command.
void buy_item_command();
// The "%" command.
void sell_item_command();
// Writes the transactions line.
void show_transactions_left();
// The worth of one item in gold pieces, never below 0.
int32_t compute_item_worth(const ItemRec *item);
