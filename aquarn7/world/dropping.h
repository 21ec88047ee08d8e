// Dropping items from the pack.
#pragma once

#include <records.h>

void drop_command(ListNode *node);
