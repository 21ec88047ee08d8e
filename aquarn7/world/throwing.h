// Throwing items and missiles, the landing of items, and the values of new
// weapons.
#pragma once

#include <records.h>

#include <cstdint>

void throw_command(int32_t dy, int32_t dx, ListNode *node, CreatureRec *thrower);
// Flies the item from the thrower's square until it stops; its position is
// left at the square where it came to rest.
void fly_thrown_object(ItemRec *item, int32_t dy, int32_t dx, CreatureRec *thrower);
// The item strikes whatever stands on the square; true when it hit.
bool strike_with_missile(int32_t y, int32_t x, ItemRec *item, CreatureRec *thrower);
// Lands an item near its position; null when it vanished.
ListNode *drop_object_near(ListNode *node, bool announce);
// Gives a new weapon the values of its kind's row.
void set_weapon_stats(ItemRec *item, int32_t kind);
