// Throwing items.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// Gives the weapon item the kind's damage, launcher, flags, weight and count.
void set_weapon_stats(ItemRec *item, int32_t kind);
// Lays the item on the level near its position; the node, or null when it vanished.
ListNode *drop_object_near(ListNode *node, bool announce);
// Throws the item in the direction.
void throw_command(int32_t dy, int32_t dx, ListNode *item, CreatureRec *thrower);
