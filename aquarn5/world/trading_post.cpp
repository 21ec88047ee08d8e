// The trading post: buying, pricing and selling.
// Placeholders until this part of the game is built.
#include <trading_post.h>

void buy_item_command() {}
void price_item_command() {}
void sell_item_command() {}
