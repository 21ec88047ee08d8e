// Melee, kills and experience.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

// The monster attacks the hero, with a missile when one is given; true when
// the hero was hit.
bool attack_hero(CreatureRec *monster, ItemRec *missile, bool thrown);
// Whether magic detection and thieves count the item as magic: a weapon
// with a bonus, armour off its kind's armour class, and every potion, scroll,
// ring, stick, magic item and relic.
bool is_item_magic(const ItemRec *item);
// Takes the monster out of play: its effects released, its letter erased,
// its node moved to the discard list (the turn loop frees it).
void kill_monster(ListNode *node, bool report, bool experience);
