// Quaffing potions.
// Placeholders until this part of the game is built.
#pragma once

#include <cstdint>

// The "q" command with kind -1.
void apply_potion_effect(int32_t kind, int32_t blessing, bool as_command);
// Changes strength by the amount, the ring bonus kept apart.
void change_strength(int32_t amount);
// Brings dexterity back toward its maximum.
void recover_dexterity(bool flag);
