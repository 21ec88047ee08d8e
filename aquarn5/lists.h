// The game's lists of records; the links and the counted allocator are the
// advanced games' shared ones.
#pragma once

#include <advanced/lists.h>
#include <records.h>

#include <cstddef>
#include <cstdint>

extern ListNode *monster_list;  // monsters on the level
extern ListNode *level_items;   // items lying on the level
extern ListNode *discard_list;  // monsters taken out of play this turn
