// Making items: a random one of a class, or one of a given kind.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// A new item node of a random kind of the class (-1 any), on no list.
ListNode *make_random_item(int32_t class_char);
// A new item node of the class and kind with the bonuses, on no list; gold
// gets its amount for the depth.
ListNode *make_item_of_kind(int32_t class_char, int32_t kind, int32_t hit_bonus,
                            int32_t damage_bonus);
