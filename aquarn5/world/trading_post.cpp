// The trading post: buying, pricing and selling.
// Placeholders until this part of the game is built.
#include <trading_post.h>

void buy_item_command() {}
void price_item_command() {}
void sell_item_command() {}
// Placeholder: every item is worth 10 until the prices are built.
int32_t compute_item_worth(const ItemRec * /*item*/) { return 10; }
