// Item names as the player knows them, the weapon word of combat messages,
// and identifying a pack item.
#pragma once

#include <records.h>

// The item's display text in a static buffer overwritten by the next call,
// cut to the screen width minus 4. With `lower_first` it starts in lower
// case; otherwise it starts in upper case and ends with ".".
const char *describe_item(const ItemRec *item, bool lower_first);
// The short word for a weapon, bolt or weapon relic; "weapon" for others.
const char *get_weapon_word(const ItemRec *item);
// Makes the item's kind and bonuses known; with no node the player chooses
// one that needs it and sees its new name.
void identify_pack_item(ListNode *node);
// The known flag and the guess name of the item's kind, for the classes that
// keep them (potions, scrolls, rings, sticks, miscellaneous magic); else null.
bool *kind_known_flag(const ItemRec *item);
char **kind_guess(const ItemRec *item);
// Frees and drops a guess name.
void forget_guess(char *&guess);
// After an item came into use: a known kind loses its guess name; an unknown
// kind with no guess and a hidden bonus is offered a name when askme is on.
void settle_kind_guess(ListNode *node);
