// Dropping items.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

// The "d" command; whether something was dropped.
bool drop_command(ListNode *item);
