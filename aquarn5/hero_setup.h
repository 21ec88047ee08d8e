// Making the hero of a new game: the class menu, then rolled abilities, a
// weapon, an armour and a ration, with the offer to roll again.
#pragma once

#include <cstdint>

constexpr int32_t kMostSummedAbilities = 62;  // strength to constitution together

// Asks for the class unless the option string chose it, then makes the hero.
void create_character();
// The ask itself, on the game's first screen (a new, blank overlay window):
// the class chosen, 0 fighter to 3 thief.
int ask_hero_class();
// One roll of the abilities and the hit points (no kit), for the class.
void roll_abilities(int16_t class_index);
// The starting weapon and armour kinds of one roll for the class.
int32_t choose_starting_weapon(int16_t class_index);
int32_t choose_starting_armour(int16_t class_index);
