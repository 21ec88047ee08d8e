// Monster ranged attacks and summons: breath, magic missiles, the sonic
// blast, calling helpers, and choosing a missile to throw.
#pragma once

#include <records.h>

void fire_monster_breath(CreatureRec *monster);
void cast_monster_missile(CreatureRec *monster);
void fire_sonic_blast(CreatureRec *monster);
void call_monster_helpers(CreatureRec *monster);
// The pack node of the missile or throwable relic the monster would throw, or null.
ListNode *pick_monster_missile(CreatureRec *monster);

// The two projectiles monsters fly: the sonic blast (for the picture only)
// and the magic missile, whose thrown damage is the caster's level "d4".
extern ItemRec sonic_projectile;
extern ItemRec magic_missile_projectile;
