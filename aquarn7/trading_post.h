// The trading post: its stock, the worth and price of items, the trade
// commands and the quartermaster's offer.
#pragma once

#include <records.h>

#include <cstdint>

// The trading state, kept with the game.
extern int32_t trade_count;    // transactions at the current trading post
extern int32_t priced_cost;    // the price last quoted, -1 for none
extern char priced_name[256];  // the name of the item quoted, empty for none
// Where the quote was made: a quote holds only while the hero stays there,
// however he leaves the square (a step, a teleport, a fall).
extern GridPos quoted_at;

// Builds the trading-post level's room and goods: the full stock of the
// Equipage, or a flea market of random goods.
void stock_trading_post(bool full);
// The quartermaster offers the hero his pack; he leaves in every case.
void offer_quartermaster_goods(CreatureRec *quartermaster);
// "#" and "P": buys the item under the hero, asking first unless it is quoted.
void buy_item_command();
// "$": quotes the item under the hero; true when one was quoted.
bool price_item_command();
// "%": sells a pack item to the house.
void sell_item_command();
// True while the market is open; otherwise says it is closed.
bool check_transactions_left();
// Writes the line of transactions remaining.
void show_transactions_left();
// An item's worth in gold.
int32_t compute_item_worth(const ItemRec *item);
// The price of an item of this worth on the trading-post floor.
int32_t compute_item_price(int32_t worth, int32_t charisma);
// The class name of an item ("potion", "weapon"...), or "unknown".
const char *get_item_category_word(const ItemRec *item);
// Forgets the quoted item, as when the hero changes square.
void drop_price_quote();
