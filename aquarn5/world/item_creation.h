// Making items.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// A new node and item of the class and kind with the bonuses, on no list.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t hit_bonus,
                            int32_t damage_bonus);
