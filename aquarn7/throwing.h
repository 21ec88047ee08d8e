// Throwing items and missiles, where thrown and dropped things land, and the
// weapon helpers: a new weapon's table values (the signed bonus text is the
// advanced games' shared one).
#pragma once

#include <advanced/throwing.h>
#include <records.h>

#include <cstdint>

extern int32_t next_group;  // the group number the last stackable weapon took

void throw_command(int32_t dy, int32_t dx, ListNode *node, CreatureRec *thrower);
// Flies the item from the thrower's square until it stops; its position is
// left at the square where it came to rest.
void fly_thrown_object(ItemRec *item, int32_t dy, int32_t dx, CreatureRec *thrower);
// The item strikes whatever stands on the square; true when it hit.
bool strike_with_missile(int32_t y, int32_t x, ItemRec *item, CreatureRec *thrower);
// Lands an item on a free square within 3 of its position, joining a stack
// of its group lying there; returns the node it is in, or null when it
// vanished (freed, announced when asked).
ListNode *drop_object_near(ListNode *node, bool announce);
// The Axe of Wendu flies out, strikes where it stops and flies back; it
// never leaves the pack.
void throw_returning_axe(int32_t dy, int32_t dx, ListNode *node, CreatureRec *thrower);
// Gives a new weapon the damage, launcher, flags and weight of its kind; a
// stackable kind comes 8 to 15 at a time under a new group number.
void set_weapon_stats(ItemRec *item, int32_t kind);
