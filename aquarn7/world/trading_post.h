// The trading post: its stock, prices and the trade commands.
#pragma once

#include <records.h>

#include <cstdint>

extern int32_t priced_cost;  // the price last quoted, -1 for none

void stock_trading_post(bool full);
// The quartermaster offers the hero his goods.
void offer_quartermaster_goods();
void buy_item_command();
bool price_item_command();
void sell_item_command();
// An item's worth in gold.
int32_t compute_item_worth(const ItemRec *item);
