// Combat: blows between the hero and monsters, creature names in messages,
// a monster's choice of weapon, and the killing of monsters.
#pragma once

#include <records.h>

bool attack_monster_at(GridPos position, ItemRec *weapon, bool thrown);
// A monster attacks the hero; true on a hit.
bool attack_hero(CreatureRec *monster, ItemRec *weapon, bool thrown);
// A monster attacks the monster at the position; true on a hit.
bool attack_other_monster(CreatureRec *attacker, GridPos position, ItemRec *weapon, bool thrown);
// The weapon (or, for a missile, the launcher) a monster uses from its pack, or null.
ListNode *pick_monster_weapon(ListNode *missile, CreatureRec *monster);
// A creature's name as combat and magic messages show it, in a static buffer.
const char *format_creature_name(const char *name, bool capitalise);
void kill_monster(ListNode *node, bool announce, bool reward);
