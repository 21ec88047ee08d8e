// Combat and the hero's attributes that fights and traps change.
// Placeholders until this part of the game is built.
#pragma once

#include <records.h>

#include <cstdint>

// Whether an attack of the class and level hits the armour class.
bool roll_to_hit(int32_t class_index, int32_t level, int32_t armour_class, int32_t bonus);
// The hero attacks the monster at the square; false when none stands there.
bool attack_monster_at(GridPos target, ItemRec *weapon, bool thrown);
// Whether the creature saves against the kind of danger.
bool roll_saving_throw(int32_t kind, CreatureRec *creature, int32_t modifier);
// Changes the hero's strength, at most 25.
void change_strength(int32_t amount);
