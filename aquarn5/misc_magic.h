// Miscellaneous magic and relics: the use command, the cloak relic's menu,
// the horn's panic and the names of identified miscellaneous items.
#pragma once

#include <records.h>

// The control-U command.
void activate_misc_magic();
// The cloak relic's menu of flight and invisibility.
void use_magic_cloak();
// The monsters within two squares of the hero flee unless they save; every
// one of them is roused toward him.
void scare_nearby_monsters();
// The name of a miscellaneous magic item, with its bonus, blessing and
// contents once identified; a static buffer of its own.
const char *describe_misc_item(const ItemRec *item);
