// Weapons and throwing, and the small helpers many item
// commands share: the refusal of an item in use, the direction prompt, and
// the freeing of a used-up item.
#pragma once

#include <records.h>

// The "w" command.
void wield_command();
// The "t" command with the direction chosen.
void throw_command(int dy, int dx);
// Moves `item` from the hero's square by (dx, dy) until something stops it;
// the item's position is the square where it stopped.
void fly_thrown_object(EntityRec *item, int dy, int dx);
// Puts an item down on a free square near its position, or destroys it
// (with a message when `report` is set).
void drop_object_near(EntityRec *item, bool report);
// A random square around and including `pos` whose map glyph is "." or
// "#", other than the hero's; 0 when there is none.
bool find_free_spot(const GridPos *pos, GridPos *result);

// Asks for a direction: 1 with `delta` and `dir_char` set, 0 when cancelled.
bool ask_direction();
// Refuses an item that is worn, wielded or on a hand: 1 with a message.
bool is_item_in_use(const EntityRec *item);

// Frees an item that has left the pack and every list for good.
void discard_used_item(EntityRec *item);
