// Throwing items.
// Placeholders until this part of the game is built.
#include <throwing.h>

void throw_command(int32_t /*dy*/, int32_t /*dx*/, ListNode * /*item*/, CreatureRec * /*thrower*/) {
}
