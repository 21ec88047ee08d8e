// Throwing items.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// Throws the item in the direction.
void throw_command(int32_t dy, int32_t dx, ListNode *item, CreatureRec *thrower);
