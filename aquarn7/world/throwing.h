// Throwing items and missiles.
#pragma once

#include <records.h>

#include <cstdint>

void throw_command(int32_t dy, int32_t dx, ListNode *node, CreatureRec *thrower);
