// Everything that flies or lands: throwing, the flight of an object, its
// strike at the end, its landing near a square, the free squares landing
// and summoning share; the weapon fields from the weapon table and whether
// the hero is using an item (the signed bonus text of weapon names is the
// advanced games' shared one).
#pragma once

#include <advanced/throwing.h>
#include <records.h>

#include <cstdint>

// Throws one item of the node's stack in the direction.
void throw_command(int32_t dy, int32_t dx, ListNode *item, CreatureRec *thrower);
// A square within `reach` steps of the position, in a random direction,
// where an object may lie, or null; valid until the next call.
const GridPos *find_free_spot(const GridPos *position, int32_t reach);
// Flies the item from the thrower's square by the step until something
// stops it; the item's position is the stopping square.
void fly_thrown_object(ItemRec *item, int32_t dy, int32_t dx, CreatureRec *thrower);
// Whether the item hit a creature at the square.
bool strike_with_missile(int32_t y, int32_t x, ItemRec *item, CreatureRec *thrower);
// Weapon fields from the weapon table; a kind made in bunches gets its
// count and a new group.
void set_weapon_stats(ItemRec *item, int32_t kind);
// Lands the item near its position on the level and returns its node, or
// loses and frees it (saying so when `report` is set) and returns null.
ListNode *drop_object_near(ListNode *node, bool report);
// Whether the hero wears, wields or uses the item.
bool is_item_in_use(const ItemRec *item);
