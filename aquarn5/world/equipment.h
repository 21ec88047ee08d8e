// Eating, wielding and wearing.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

// The slots of worn_misc that hold bracers and a cloak.
constexpr int kBracersSlot = 1;
constexpr int kCloakSlot = 2;

// The "e" command.
void eat_command();
// The "w" command.
void wield_command();
// The "W" command.
void wear_command();
// The "T" command.
void remove_worn_command();
// Whether the item may be let go (thrown, dropped); says why not.
bool release_item_check(const ItemRec *item);
