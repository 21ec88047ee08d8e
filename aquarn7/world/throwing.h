// Throwing items and missiles, the landing of items, and the values of new
// weapons.
#pragma once

#include <records.h>

#include <cstdint>

void throw_command(int32_t dy, int32_t dx, ListNode *node, CreatureRec *thrower);
// Lands an item near its position; null when it vanished.
ListNode *drop_object_near(ListNode *node, bool announce);
// Gives a new weapon the values of its kind's row.
void set_weapon_stats(ItemRec *item, int32_t kind);
