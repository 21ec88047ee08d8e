// The trading post. Not built yet: an empty lit room stands in for it and
// nothing is traded.
#include <rooms.h>
#include <trading_post.h>

int32_t priced_cost = -1;

// Not yet built: an empty lit room in place of the trading post.
void stock_trading_post(bool) { make_single_room_level(); }

// Not yet built: the quartermaster offers nothing.
void offer_quartermaster_goods() {}

// Not yet built: nothing is bought, priced or sold.
void buy_item_command() {}
bool price_item_command() { return false; }
void sell_item_command() {}

// placeholder: nothing is worth anything.
int32_t compute_item_worth(const ItemRec *) { return 0; }
