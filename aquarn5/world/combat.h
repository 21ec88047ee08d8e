// Melee, kills and experience.
// Placeholders until this part of the game is built.
#pragma once

#include <potions.h>  // change_strength, which the shared trap routines read
#include <records.h>

#include <cstdint>

// The monster attacks the hero, with a missile when one is given; true when
// the hero was hit.
bool attack_hero(CreatureRec *monster, ItemRec *missile, bool thrown);
// Takes the monster out of play: its effects released, its letter erased,
// its node moved to the discard list (the turn loop frees it).
void kill_monster(ListNode *node, bool report, bool experience);
// Whether an attack of the class and level hits the armour class.
bool roll_to_hit(int32_t class_index, int32_t level, int32_t armour_class, int32_t bonus);
// The hero attacks the monster at the square; false when none stands there.
bool attack_monster_at(GridPos target, ItemRec *weapon, bool thrown);
