// Dropping items.
// Placeholders until this part of the game is built.
#include <dropping.h>

bool drop_command(ListNode* /*item*/) { return false; }
