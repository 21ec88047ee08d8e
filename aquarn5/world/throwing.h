// Throwing items and the signed bonus text of weapon names
// (format_bonus_text compiled from the shared weapon-name routines).
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// Throws the item in the direction.
void throw_command(int32_t dy, int32_t dx, ListNode *item, CreatureRec *thrower);
// A square within `reach` steps of the position where an object may lie, or
// null; valid until the next call. A plain stand-in: the first floor,
// passage or item square found going out from the position.
const GridPos *find_free_spot(const GridPos *position, int32_t reach);
// Flies the item from the thrower's square by the step until it stops.
void fly_thrown_object(ItemRec *item, int32_t dy, int32_t dx, CreatureRec *thrower);
// Whether the item hit a creature at the square.
bool strike_with_missile(int32_t y, int32_t x, ItemRec *item, CreatureRec *thrower);
// Whether the hero wears, wields or uses the item: worn, wielded, on a ring
// or worn slot, or a held relic.
bool is_item_in_use(const ItemRec *item);
// Weapon fields from the weapon table.
void set_weapon_stats(ItemRec *item, int32_t kind);
// Lands the item near its position on the level, or loses it.
ListNode *drop_object_near(ListNode *node, bool report);
// "+0", the hit bonus alone, or both bonuses joined by ", ", each signed; in
// a static buffer overwritten by the next call.
const char *format_bonus_text(int32_t hit_bonus, int32_t damage_bonus);
