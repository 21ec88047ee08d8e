// The game's lists of records and the dice; the links and the counted
// allocator are the advanced games' shared ones.
#pragma once

#include <advanced/lists.h>
#include <records.h>

#include <cstddef>
#include <cstdint>

extern ListNode *monster_list;  // monsters on the level
extern ListNode *level_items;   // items lying on the level
extern ListNode *discard_list;  // creatures taken out of play this pass

// The sum of `count` dice of `sides` sides; a die of no sides counts 1.
int32_t roll_dice(int32_t count, int32_t sides);
