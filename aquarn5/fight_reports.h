// The small routines around a fight: hit and miss messages, the weapon a
// monster fights with, whether an item is magic, the death of a monster and
// the explosion of a gas spore, and two modifiers of the rolls.
#pragma once

#include <records.h>

#include <cstdint>

// Melee messages: with an attacker name the monster attacks the hero,
// without one the hero attacks the monster.
void report_hit(const ItemRec *weapon, const CreatureRec *monster, const char *attacker,
                const char *defender, bool backstab);
void report_miss(const ItemRec *weapon, const CreatureRec *monster, const char *attacker,
                 const char *defender);
// A missile of the hero at a monster.
void report_missile_hit(const ItemRec *missile, const CreatureRec *monster, const char *name);
void report_missile_miss(const ItemRec *missile, const CreatureRec *monster, const char *name);
// A monster's missile at the hero.
void report_missile_hit_hero(const ItemRec *missile, const CreatureRec *monster,
                             const char *name);
void report_missile_miss_hero(const ItemRec *missile, const CreatureRec *monster,
                              const char *name);
// The bonus an ability value gives to hits.
int32_t compute_attribute_bonus(int32_t value);
// -1 while the hero is weak from hunger, -2 while fainting, else 0.
int32_t compute_hunger_penalty();
// Whether a thief would steal the item.
bool is_item_magic(const ItemRec *item);
// The launcher for the missile, or the weapon the monster wields; null for
// none.
ItemRec *pick_monster_weapon(const ItemRec *missile, const CreatureRec *monster);
// Takes the monster out of play: with `report` the hero reads of it, with
// `experience` he gains its experience and its pack lands around it (else
// the pack is lost). The node goes to the discard list.
void kill_monster(ListNode *node, bool report, bool experience);
// The explosion of a gas spore: the hero within a circle, monsters within a
// square around it.
void explode_creature(CreatureRec *monster);
