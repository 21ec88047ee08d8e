// Eating, wielding and wearing.
// Placeholders until this part of the game is built.
#include <equipment.h>

void eat_command() {}
void wield_command() {}
void wear_command() {}
void remove_worn_command() {}
bool release_item_check(const ItemRec * /*item*/) { return true; }
