// Eating, wielding and wearing.
// Placeholders until this part of the game is built, but eat_command.
#pragma once

#include <game_state.h>  // the worn slots


// Whether a ring of the kind is worn.
bool hero_wears_ring(int32_t kind);
// Whether the worn miscellaneous slot holds an item of the kind.
bool hero_wears_misc(int slot, int32_t kind);
// The "e" command.
void eat_command();
// The "w" command.
void wield_command();
// The "W" command.
void wear_command();
// The "T" command.
void remove_worn_command();
// Whether the item may leave the hero's use; undoes what wearing it does.
// Placeholder: a cursed item may not.
bool release_item_check(ItemRec *item);
