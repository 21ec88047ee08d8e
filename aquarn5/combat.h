// Melee and missile attacks: the class to-hit table, one attack of any
// creature on any other with its relic effects, the hero striking a monster
// and a monster striking the hero with its special hits.
#pragma once

#include <hero_condition.h>  // the saving throw and strength change the shared trap routines call
#include <records.h>

#include <cstdint>

// Whether an attack of the class (0 fighter to 3 thief, 4 monster) and level
// hits the armour class with the hit bonus.
bool roll_to_hit(int32_t class_index, int32_t level, int32_t armour_class, int32_t hit_bonus);
// Resolves one attack, weapon and launcher optional, and takes the damage
// off the defender; true when it hit.
bool roll_attack(CreatureRec *attacker, CreatureRec *defender, ItemRec *weapon, bool thrown,
                 ItemRec *launcher, bool backstab);
// The hero attacks the monster at the square; true when it was hit.
bool attack_monster_at(GridPos position, ItemRec *weapon, bool thrown);
// The monster attacks the hero, with a missile when one is given; true when
// the hero was hit.
bool attack_hero(CreatureRec *monster, ItemRec *missile, bool thrown);
