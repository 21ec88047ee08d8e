// Miscellaneous magic and relics.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

// The name of a magic item whose kind is known, in a buffer of its own.
// Placeholder: "A " and the kind's name.
const char *describe_misc_item(const ItemRec *item);
// The control-U command.
void activate_misc_magic();
// The "G" command.
void sense_level_gold();
